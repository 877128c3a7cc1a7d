-- The rows the EPR tests start from, loaded after postgresql-schema.sql.

\connect peakflow

INSERT INTO tblAgentsConstrain (name) VALUES ('Flour'), ('Isocyanates'), ('Colophony');
INSERT INTO tblNegGS (name) VALUES ('Normal challenge');
INSERT INTO tblConfound (name) VALUES ('None');
INSERT INTO tblPosGS (name) VALUES ('Specific challenge');
INSERT INTO tblTreatmentsConstrain (name) VALUES ('Salbutamol'), ('Beclometasone');
INSERT INTO tblSetsConstrain (name) VALUES ('validation'), ('Bakers'), ('alpha'), ('Welders');
INSERT INTO tblCompanies (name) VALUES ('Acme Bakery'), ('Steel Works');
INSERT INTO tblExposureLevels (name) VALUES ('Original'), ('Reduced');
INSERT INTO tblMeters (name) VALUES ('Mini Wright'), ('Asma-1');
INSERT INTO tblRace (name) VALUES ('White'), ('Asian');
INSERT INTO tblJobsConstrain (name) VALUES ('Baker'), ('Welder'), ('Müller');

INSERT INTO tblConfiguration VALUES ('rootpath', 'C:\EPR\Files\'), ('minversion', '2');

INSERT INTO tblMain (pid, firstname, surname, relativepath, filename, plotted, deleted, received, startdate)
VALUES ('AB123', 'Ann', 'Baker', 'AB\12\3\', 'O''Brien%', 1, 0, 1, '2020-03-02 00:00'),
       ('AB124', 'Bob', 'Baker', 'AB\12\4\', 'O''BrienX', 1, 0, 1, '2020-04-06 00:00');

INSERT INTO tblHospitalPatients VALUES ('AB123', 'Ann', 'Baker');

\connect demographics

INSERT INTO patients VALUES ('AB123', '1960-05-17 00:00', 'Ann', 'Baker', 'A', 'F');
