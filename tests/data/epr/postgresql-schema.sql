-- The EPR database ("peakflow") and the hospital index ("demographics") as
-- the EPR link uses them, for the tests on PostgreSQL. The procedures are
-- functions doing what the link relies on; names are unquoted, so they fold
-- to lower case as the link writes them. Run by psql on the database
-- "postgres" of a fresh cluster.

CREATE DATABASE peakflow ENCODING 'UTF8' TEMPLATE template0;
CREATE DATABASE demographics ENCODING 'UTF8' TEMPLATE template0;

\connect peakflow

CREATE TABLE tblAgentsConstrain (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblNegGS (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblConfound (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblPosGS (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblTreatmentsConstrain (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblSetsConstrain (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblCompanies (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblExposureLevels (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblMeters (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblRace (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblJobsConstrain (id serial PRIMARY KEY, name varchar(250) NOT NULL);
CREATE TABLE tblConfiguration (varname varchar(50) PRIMARY KEY, varvalue varchar(250));

CREATE TABLE tblMain (
    recordid serial PRIMARY KEY,
    pid varchar(12), firstname varchar(50), surname varchar(50),
    race int, height float, visittype int,
    relativepath varchar(50), filename varchar(50), ifilename int,
    usernamemodified varchar(50),
    plotted int, plotdate timestamp, copyinnotes int, stored int,
    quality int, company int, posgs int, neggs int, meter int, confound int, exposure int,
    startdate timestamp, enddate timestamp,
    tarvo2b float, tarvo2bdesc varchar(100),
    narelabs float, narelpcnt float, nareldesc varchar(100),
    hourly float, hourlydesc varchar(100),
    hasopinion int, interpretation varchar(250),
    dailypic varchar(50), hourlypic varchar(50), hourlyfwpic varchar(50),
    shifttrendspic varchar(50), conclusionspic varchar(50), datasheetpic varchar(50),
    nonhospitalrecord smallint,
    deleted int DEFAULT 0, received int DEFAULT 0,
    requestdate timestamp, receivedate timestamp);

CREATE TABLE tblAgents (recordid int, agentid int, confirmedid int);
CREATE TABLE tblTreatments (recordid int, treatmentid int);
CREATE TABLE tblSets (recordid int, setid int);
CREATE TABLE tblJobs (recordid int, jobid int, exposedid int);
CREATE TABLE tblOpinions (recordid int, opinion varchar(1000), score varchar(250), username varchar(50),
    opiniondate timestamp);
CREATE TABLE tblErrors (recordid int, error varchar(250), errordate timestamp, deleteonsave smallint,
    combined smallint);
CREATE TABLE tblCombinedPics (pid varchar(12) PRIMARY KEY, anyerrors smallint, combinedpic varchar(50));
-- The hospital index's patients as the EPR's server sees them.
CREATE TABLE tblHospitalPatients (patient_id varchar(15) PRIMARY KEY, forename1 varchar(50),
    surname varchar(50));

CREATE FUNCTION pf_GetPidCheck(p_pid text) RETURNS TABLE (forename1 varchar, surname varchar)
AS $$ SELECT forename1, surname FROM tblHospitalPatients WHERE patient_id = p_pid $$ LANGUAGE sql;

CREATE FUNCTION pf_getRecordCheckData(p_recordid int)
RETURNS TABLE (relativepath varchar, filename varchar, firstname varchar, surname varchar, pid varchar,
    startdate timestamp)
AS $$ SELECT relativepath, filename, firstname, surname, pid, startdate FROM tblMain
      WHERE recordid = p_recordid $$ LANGUAGE sql;

CREATE FUNCTION pf_getPatientJobs(p_pid varchar) RETURNS TABLE (jobname varchar, exposed int)
AS $$ SELECT c.name, j.exposedid FROM tblJobs j JOIN tblMain m ON m.recordid = j.recordid
      JOIN tblJobsConstrain c ON c.id = j.jobid WHERE m.pid = p_pid ORDER BY m.startdate, j.jobid $$
LANGUAGE sql;

CREATE FUNCTION pf_getPatientAgents(p_pid varchar)
RETURNS TABLE (agentname varchar, challengeresult int, igeresult int)
AS $$ SELECT c.name, a.confirmedid, 0 FROM tblAgents a JOIN tblMain m ON m.recordid = a.recordid
      JOIN tblAgentsConstrain c ON c.id = a.agentid WHERE m.pid = p_pid ORDER BY m.startdate $$
LANGUAGE sql;

CREATE FUNCTION pf_getTreatments(p_recordid int) RETURNS TABLE (treatmentname varchar)
AS $$ SELECT c.name FROM tblTreatments t JOIN tblTreatmentsConstrain c ON c.id = t.treatmentid
      WHERE t.recordid = p_recordid ORDER BY c.name $$ LANGUAGE sql;

CREATE FUNCTION pf_getSets(p_recordid int) RETURNS TABLE (setname varchar)
AS $$ SELECT c.name FROM tblSets s JOIN tblSetsConstrain c ON c.id = s.setid
      WHERE s.recordid = p_recordid ORDER BY c.name $$ LANGUAGE sql;

CREATE FUNCTION pf_AddPeakFlowRecord(p_pid varchar, p_firstname varchar, p_surname varchar, p_race int,
    p_height float, p_visittype int, p_relativepath varchar, p_filename varchar, p_ifilename int,
    p_usernamemodified varchar, p_plotted int, p_plotdate timestamp, p_copyinnotes int, p_stored int,
    p_quality int, p_company int, p_posgs int, p_neggs int, p_meter int, p_confound int, p_exposure int,
    p_startdate timestamp, p_enddate timestamp, p_tarvo2b float, p_tarvo2bdesc varchar, p_narelabs float,
    p_narelpcnt float, p_nareldesc varchar, p_hourly float, p_hourlydesc varchar, p_hasopinion int,
    p_interpretation varchar, p_dailypic varchar, p_hourlypic varchar, p_hourlyfwpic varchar,
    p_shifttrendspic varchar, p_conclusionspic varchar, p_datasheetpic varchar, INOUT recordid int,
    p_nonhospitalrecord smallint)
AS $$
BEGIN
    INSERT INTO tblMain (pid, firstname, surname, race, height, visittype, relativepath, filename, ifilename,
        usernamemodified, plotted, plotdate, copyinnotes, stored, quality, company, posgs, neggs, meter,
        confound, exposure, startdate, enddate, tarvo2b, tarvo2bdesc, narelabs, narelpcnt, nareldesc, hourly,
        hourlydesc, hasopinion, interpretation, dailypic, hourlypic, hourlyfwpic, shifttrendspic,
        conclusionspic, datasheetpic, nonhospitalrecord, received)
    VALUES (p_pid, p_firstname, p_surname, p_race, p_height, p_visittype, p_relativepath, p_filename,
        p_ifilename, p_usernamemodified, p_plotted, p_plotdate, p_copyinnotes, p_stored, p_quality, p_company,
        p_posgs, p_neggs, p_meter, p_confound, p_exposure, p_startdate, p_enddate, p_tarvo2b, p_tarvo2bdesc,
        p_narelabs, p_narelpcnt, p_nareldesc, p_hourly, p_hourlydesc, p_hasopinion, p_interpretation,
        p_dailypic, p_hourlypic, p_hourlyfwpic, p_shifttrendspic, p_conclusionspic, p_datasheetpic,
        p_nonhospitalrecord, 1)
    RETURNING tblMain.recordid INTO recordid;
END $$ LANGUAGE plpgsql;

CREATE FUNCTION pf_upatePeakFlowRecord(p_pid varchar, p_firstname varchar, p_surname varchar, p_race int,
    p_height float, p_visittype int, p_relativepath varchar, p_usernamemodified varchar, p_quality int,
    p_company int, p_posgs int, p_neggs int, p_meter int, p_confound int, p_exposure int,
    p_startdate timestamp, p_enddate timestamp, p_tarvo2b float, p_tarvo2bdesc varchar, p_narelabs float,
    p_narelpcnt float, p_nareldesc varchar, p_hourly float, p_hourlydesc varchar, p_hasopinion int,
    p_interpretation varchar, p_dailypic varchar, p_hourlypic varchar, p_hourlyfwpic varchar,
    p_shifttrendspic varchar, p_conclusionspic varchar, p_datasheetpic varchar, p_recordid int,
    p_nonhospitalrecord smallint) RETURNS void
AS $$
    UPDATE tblMain SET pid = p_pid, firstname = p_firstname, surname = p_surname, race = p_race,
        height = p_height, visittype = p_visittype, relativepath = p_relativepath,
        usernamemodified = p_usernamemodified, quality = p_quality, company = p_company, posgs = p_posgs,
        neggs = p_neggs, meter = p_meter, confound = p_confound, exposure = p_exposure,
        startdate = p_startdate, enddate = p_enddate, tarvo2b = p_tarvo2b, tarvo2bdesc = p_tarvo2bdesc,
        narelabs = p_narelabs, narelpcnt = p_narelpcnt, nareldesc = p_nareldesc, hourly = p_hourly,
        hourlydesc = p_hourlydesc, hasopinion = p_hasopinion, interpretation = p_interpretation,
        dailypic = p_dailypic, hourlypic = p_hourlypic, hourlyfwpic = p_hourlyfwpic,
        shifttrendspic = p_shifttrendspic, conclusionspic = p_conclusionspic, datasheetpic = p_datasheetpic,
        nonhospitalrecord = p_nonhospitalrecord
    WHERE recordid = p_recordid
$$ LANGUAGE sql;

CREATE FUNCTION pf_AddTreatment(p_recordid int, p_treatmentid int) RETURNS void
AS $$ INSERT INTO tblTreatments VALUES (p_recordid, p_treatmentid) $$ LANGUAGE sql;
CREATE FUNCTION pf_AddAgent(p_recordid int, p_agentid int, p_confirmedid int) RETURNS void
AS $$ INSERT INTO tblAgents VALUES (p_recordid, p_agentid, p_confirmedid) $$ LANGUAGE sql;
CREATE FUNCTION pf_AddDevSet(p_recordid int, p_setid int) RETURNS void
AS $$ INSERT INTO tblSets VALUES (p_recordid, p_setid) $$ LANGUAGE sql;
CREATE FUNCTION pf_AddJob(p_recordid int, p_jobid int, p_exposedid int) RETURNS void
AS $$ INSERT INTO tblJobs VALUES (p_recordid, p_jobid, p_exposedid) $$ LANGUAGE sql;
CREATE FUNCTION pf_AddOpinion(p_recordid int, p_opinion varchar, p_score varchar, p_username varchar,
    p_opiniondate timestamp) RETURNS void
AS $$ INSERT INTO tblOpinions VALUES (p_recordid, p_opinion, p_score, p_username, p_opiniondate) $$
LANGUAGE sql;
CREATE FUNCTION pf_AddError(p_recordid int, p_error varchar, p_errordate timestamp, p_deleteonsave smallint,
    p_combined smallint) RETURNS void
AS $$ INSERT INTO tblErrors VALUES (p_recordid, p_error, p_errordate, p_deleteonsave, p_combined) $$
LANGUAGE sql;
CREATE FUNCTION pf_setCombinedPic(p_pid varchar, p_anyerrors smallint, p_combinedpic varchar) RETURNS void
AS $$ INSERT INTO tblCombinedPics VALUES (p_pid, p_anyerrors, p_combinedpic)
      ON CONFLICT (pid) DO UPDATE SET anyerrors = p_anyerrors, combinedpic = p_combinedpic $$ LANGUAGE sql;

\connect demographics

CREATE TABLE patients (patient_id varchar(15) PRIMARY KEY, dob timestamp, forename1 varchar(50),
    surname varchar(50), ethnic_group_code varchar(10), sex_code varchar(10));

CREATE FUNCTION pr_GetPatient(p_patient_id varchar)
RETURNS TABLE (dob timestamp, forename1 varchar, surname varchar, ethnic_group_code varchar, sex_code varchar)
AS $$ SELECT dob, forename1, surname, ethnic_group_code, sex_code FROM patients
      WHERE patient_id = p_patient_id $$ LANGUAGE sql;
