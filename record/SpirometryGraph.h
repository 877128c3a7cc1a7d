#pragma once

#include "foundation/core/TextFile.h"
#include "foundation/core/VaskListObjects.h"
#include "record/XmlDocument.h"

#include <QString>

class IProcessUserMessage;

#include <memory>
#include <vector>

// The curves of a blow: the flow-volume loop and the volume-time curve. A
// curve is a row of points of 32-bit floats; its number of points is the
// number of y values. Two forms exist: evenly spaced points (a first x and a
// spacing) and free x-y points.

// The abstract curve: the y values and the operations every form has.
class TSpirometryGraphBase : public TVaskBaseListObject
{
public:
    // A new empty curve for an XML element name: "fixedspace" or "xy". Any
    // other name raises EInvalidXML "TSuperReadingGraph.CreateAppropriate:
    // unrecognised graph data type - " + name.
    static std::unique_ptr<TSpirometryGraphBase> FactoryCreate(const QString& xmlNodeName);
    // A new curve of the same form holding the same points.
    std::unique_ptr<TSpirometryGraphBase> Clone() const;

    // Reads the curve's DIF lines after its "FIXEDSPACEGRAPH:" or "XYGRAPH:"
    // line, up to and including "ENDANYGRAPH:" (or the end of the file).
    // A point beyond the range of a float is reported to messages and read
    // as 0 (ReadSingle); so is a first x or spacing, which then keeps its value.
    virtual void ReadFromDIF(TextFile& file, IProcessUserMessage* messages) = 0;
    // Writes the curve's DIF lines, from its first line to "ENDANYGRAPH:".
    virtual void SaveToDIF(TextFile& file) const = 0;
    // Appends the curve's element ("fixedspace" or "xy") to parent.
    virtual void AddNode(TXmlNode parent) const = 0;
    // Reads the curve's own element; structural faults raise EInvalidXML.
    // Points beyond the range of a float as in ReadFromDIF. name says which
    // curve it is in messages ("the flow-volume loop of blow 0 at ...").
    virtual void ReadFromXML(TXmlNode node, IProcessUserMessage* messages, const QString& name) = 0;

    int GetNumDataPoints() const { return static_cast<int>(FYVals.size()); }
    // The coordinates of point i; i outside 0 .. count - 1 raises a plain
    // Exception "Index out of bounds".
    virtual float getDataPointX(int i) const = 0;
    float getDataPointY(int i) const;
    // The largest x (y) value, never below 0.
    virtual float GetMaxX() const;
    float GetMaxY() const;

    // Sets the number of points; new points are 0. A negative n raises ERangeError.
    virtual void SetNumDataPoints(int n);
    void SetDataPointY(int i, float y);
    // The evenly spaced form raises "Cannot edit x data points, they are evenly spaced".
    virtual void SetDataPointX(int i, float x) = 0;
    // Copies a curve of the same form; another form raises EInvalidCast.
    virtual void AssignGraph(const TSpirometryGraphBase& other) = 0;
    virtual QString GetXMLNodeName() const = 0;

    // Same number of points and, point by point, exactly equal x and y values.
    bool EqualPoints(const TSpirometryGraphBase& other) const;

protected:
    void CheckPointIndex(int i) const;

    std::vector<float> FYVals;
};

// Evenly spaced points: x of point i is i * Spacing + FirstX.
class TSpirometryGraphFixedSpacing : public TSpirometryGraphBase
{
public:
    float Spacing() const { return FSpacing; }
    float FirstX() const { return FFirstX; }
    void SetSpacing(float v) { FSpacing = v; }
    void SetFirstX(float v) { FFirstX = v; }

    void ReadFromDIF(TextFile& file, IProcessUserMessage* messages) override;
    void SaveToDIF(TextFile& file) const override;
    void AddNode(TXmlNode parent) const override;
    void ReadFromXML(TXmlNode node, IProcessUserMessage* messages, const QString& name) override;
    float getDataPointX(int i) const override;
    // (count - 1) * Spacing + FirstX, whatever the sign.
    float GetMaxX() const override;
    void SetDataPointX(int i, float x) override;
    void AssignGraph(const TSpirometryGraphBase& other) override;
    QString GetXMLNodeName() const override { return QStringLiteral("fixedspace"); }

private:
    float XAt(int i) const;

    float FSpacing = 0;
    float FFirstX = 0;
};

// Free points, one x and one y value each.
class TSpirometryGraphXY : public TSpirometryGraphBase
{
public:
    void ReadFromDIF(TextFile& file, IProcessUserMessage* messages) override;
    void SaveToDIF(TextFile& file) const override;
    void AddNode(TXmlNode parent) const override;
    // An element whose x and y lists differ in length gives a curve cut to
    // the shorter of the two, and a message saying how many values of name
    // had no partner.
    void ReadFromXML(TXmlNode node, IProcessUserMessage* messages, const QString& name) override;
    float getDataPointX(int i) const override;
    void SetNumDataPoints(int n) override;
    void SetDataPointX(int i, float x) override;
    void AssignGraph(const TSpirometryGraphBase& other) override;
    QString GetXMLNodeName() const override { return QStringLiteral("xy"); }

private:
    // Cuts both arrays to the shorter one.
    void EqualiseLengths();

    std::vector<float> FXVals;
};

// Read-only view of a curve.
class TSpirometryGraphReadOnly : public TVaskAccessListObject
{
public:
    const TSpirometryGraphBase& Graph() const { return static_cast<const TSpirometryGraphBase&>(*FBase); }

    float getDataPointX(int i) const { return Graph().getDataPointX(i); }
    float getDataPointY(int i) const { return Graph().getDataPointY(i); }
    float MaxX() const { return Graph().GetMaxX(); }
    float MaxY() const { return Graph().GetMaxY(); }
    int NumDataPoints() const { return Graph().GetNumDataPoints(); }
    // "fixedspace" or "xy".
    QString XMLNodeName() const { return Graph().GetXMLNodeName(); }
    bool EqualTo(const TSpirometryGraphReadOnly& v) const { return Graph().EqualPoints(v.Graph()); }

    // AssignGraph from v's curve.
    void AssignData(const TVaskAccessListObject& v) override;
};

// Editable view of a curve. Each setter given the value already held does
// nothing; otherwise it changes the curve inside one edit.
class TSpirometryGraph : public TSpirometryGraphReadOnly
{
public:
    void setDataPointX(int dataPoint, float xVal);
    void setDataPointY(int dataPoint, float yVal);
    void SetNumDataPoints(int n);
    void Copy(const TSpirometryGraphReadOnly& v);

    TSpirometryGraphBase& EditableGraph() { return static_cast<TSpirometryGraphBase&>(*FBase); }
};

// Owner of one curve and its two views. A curve container belongs to one
// blow and is never held in a list.
class TSpirometryGraphContainer : public TVaskContainerListObject
{
public:
    explicit TSpirometryGraphContainer(std::unique_ptr<TSpirometryGraphBase> graph);
    // A copy of v's curve, of the same form.
    explicit TSpirometryGraphContainer(const TSpirometryGraphReadOnly& v);

    // Reads a curve section of a DIF file after its "FVLOOP:" or "VTGRAPH:"
    // line: lines up to the curve's "FIXEDSPACEGRAPH:" or "XYGRAPH:" line are
    // skipped in pairs; the curve then reads up to its "ENDANYGRAPH:", where
    // reading stops. Null when the section holds no curve (it ended first).
    static std::unique_ptr<TSpirometryGraphContainer> ReadFromDIF(
        TextFile& file, IProcessUserMessage* messages);
    // Reads an "fvloop" or "vtgraph" element: its first child element is the
    // curve. An element without a child raises EInvalidXML
    // "TReadingGraph.ReadFromXML: no graph node". name says which curve it is
    // in messages.
    static std::unique_ptr<TSpirometryGraphContainer> ReadFromXML(TXmlNode node,
        IProcessUserMessage* messages = nullptr, const QString& name = QStringLiteral("a curve"));

    const TSpirometryGraphReadOnly& Locked() const
    {
        return static_cast<const TSpirometryGraphReadOnly&>(*ReadOnly());
    }
    TSpirometryGraph& Editable() const
    {
        return static_cast<TSpirometryGraph&>(*TVaskContainerListObject::Editable());
    }
};
