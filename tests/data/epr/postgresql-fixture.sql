-- The rows the EPR tests start from, loaded after postgresql-schema.sql.

\connect peakflow

INSERT INTO tblAgentsConstrain (name) VALUES ('Flour'), ('Isocyanates'), ('Colophony');
INSERT INTO tblNegGS (name) VALUES ('Not a negative gold standard'), ('Asymptomatic workers');
INSERT INTO tblConfound (name) VALUES ('None');
INSERT INTO tblPosGS (name) VALUES ('Not a positive gold standard'), ('Positive Bronchial Challenge');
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

-- Records the searches find (3, 4, 5, 8, 9) or never find (6 not plotted, 7 deleted).
INSERT INTO tblMain (recordid, pid, firstname, surname, relativepath, filename, plotted, deleted, received,
    startdate, enddate, quality, hasopinion, company, posgs, neggs, requestdate, receivedate)
VALUES (3, '123', 'Carl', 'Smith', 'nopatientid\R1\23\45\', 'R12345', 1, 0, 1, '2021-01-04 00:00',
        '2021-02-01 00:00', 10, 0, 1, 2, 2, NULL, NULL),
       (4, '1x3', 'Dora', 'Jones', '1x\3\', 'R200', 1, 0, 1, '2021-01-05 00:00', '2021-02-10 00:00', 9, 1, 2,
        2, NULL, NULL, NULL),
       (5, '456', 'Eve', 'Adams', '45\6\', 'R300', 1, 0, 1, '2020-12-01 00:00', '2021-01-20 00:00', 7, 0, 2,
        NULL, 2, NULL, NULL),
       (6, '789', 'Fay', 'Brown', '78\9\', 'R400', 0, 0, 1, '2021-03-01 00:00', NULL, NULL, NULL, NULL, NULL,
        NULL, '2021-02-01 00:00', '2021-02-20 00:00'),
       (7, '999', 'Hal', 'Gone', '99\9\', 'R600', 1, 1, 1, '2021-01-10 00:00', '2021-02-01 00:00', 5, 0, 1,
        NULL, NULL, NULL, NULL),
       (8, 'ABC', 'Gus', 'King', 'AB\C\', 'R500', 1, 0, 1, '2019-01-01 00:00', '2019-02-01 00:00', NULL, 1,
        NULL, NULL, NULL, NULL, NULL),
       (9, '789', 'Ian', 'Stray', '..\..\etc\', 'R700', 1, 0, 1, '2019-05-01 00:00', '2019-06-01 00:00', 3, 1,
        NULL, NULL, NULL, NULL, NULL);
SELECT setval('tblmain_recordid_seq', 100);
INSERT INTO tblSets VALUES (3, 2), (4, 2), (5, 1);

-- Patient P77: a received request (20) and two earlier plotted records (21, 22); P88 only a request (23).
INSERT INTO tblRace (name) VALUES ('NULL');
INSERT INTO tblMeters (name) VALUES ('Asma1');
INSERT INTO tblCompanies (name) VALUES ('Zinc Mill');
INSERT INTO tblMain (recordid, pid, firstname, surname, relativepath, filename, plotted, deleted, received,
    startdate, height, race, company, exposure, posgs, neggs, meter, requestdate, receivedate)
VALUES (20, 'P77', 'Jane', 'Doe', 'P7\7\', 'R2000', 0, 0, 1, '2022-05-01 00:00', NULL, NULL, NULL, NULL, NULL,
        NULL, 3, '2022-04-01 00:00', '2022-04-20 00:00'),
       (21, 'P77', 'Jo', 'Doe', 'P7\7\', 'R1000', 1, 0, 1, '2021-01-01 00:00', 160.5, 2, NULL, 1, 2, NULL, 1,
        NULL, NULL),
       (22, 'P77', 'Jo', 'Doe', 'P7\7\', 'R1500', 1, 0, 1, '2021-06-01 00:00', 158, 3, 3, 2, NULL, 1, 1, NULL,
        NULL),
       (23, 'P88', 'Max', 'Mustermann', 'P8\8\', 'R2100', 0, 0, 1, '2022-06-01 00:00', NULL, NULL, NULL, NULL,
        NULL, NULL, 1, '2022-05-01 00:00', '2022-05-20 00:00');
-- Requests never listed (25 not received, 26 deleted) and one whose folder leaves the EPR root (24).
INSERT INTO tblMain (recordid, pid, firstname, surname, relativepath, filename, plotted, deleted, received,
    startdate)
VALUES (24, 'Q1', 'Zed', 'Outside', '..\..\etc\', 'R2400', 0, 0, 1, '2022-07-01 00:00'),
       (25, 'Q2', 'Amy', 'Waiting', 'Q2\', 'R2500', 0, 0, 0, '2022-07-01 00:00'),
       (26, 'Q3', 'Bea', 'Removed', 'Q3\', 'R2600', NULL, 1, 1, '2022-07-01 00:00');
INSERT INTO tblJobs VALUES (21, 2, 1), (22, 1, 0);
INSERT INTO tblAgents VALUES (21, 1, 1), (22, 1, 3), (22, 2, 0);
INSERT INTO tblTreatments VALUES (22, 1);
INSERT INTO tblSets VALUES (22, 4);

INSERT INTO tblHospitalPatients VALUES ('AB123', 'Ann', 'Baker');

\connect demographics

INSERT INTO patients VALUES ('AB123', '1960-05-17 00:00', 'Ann', 'Baker', 'A', 'F'),
                            ('P77', '1970-02-03 00:00', ' jane', 'DOE ', '0', 'f');
