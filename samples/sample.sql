-- The bundled sample model: choosing a new office location.
-- Run on a new, empty model (default rows present), in one transaction.

-- Model properties: next free numbers.
UPDATE Properties SET NextNodeID = 9, NextAltID = 6, NextIntensityID = 5, NextPersonID = 4, NextProConID = 7;
UPDATE MProperties SET PValue = '9' WHERE PropertyName = 'NextNodeID';
UPDATE MProperties SET PValue = '6' WHERE PropertyName = 'NextAltID';
UPDATE MProperties SET PValue = '5' WHERE PropertyName = 'NextIntensityID';
UPDATE MProperties SET PValue = '4' WHERE PropertyName = 'NextPersonID';
UPDATE MProperties SET PValue = '7' WHERE PropertyName = 'NextProConID';

-- Hierarchy: a goal, two criteria with sub-criteria, and the annual cost,
-- whose value falls as the rent rises (a decreasing formula).
UPDATE NodeDefs SET NodeName = 'Choose a new office location', SOrder = 1 WHERE NID = 'N1';
INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (2, 'N2', 'Location', 'N1');
INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (3, 'N5', 'Commute time for staff', 'N2');
INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (4, 'N6', 'Access for clients', 'N2');
INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (5, 'N3', 'Facilities', 'N1');
INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (6, 'N7', 'Floor space', 'N3');
INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (7, 'N8', 'Parking', 'N3');
INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (8, 'N4', 'Annual cost', 'N1');

-- Participants: the facilitator (0), Combined (1) and two participants.
UPDATE People SET Weight = 1, Keypad = 0, Organization = 'Facilities team' WHERE PID = 0;
INSERT INTO People (PID, PersonName, Combined, Participating, Weight, Keypad) VALUES (1, 'Combined', -1, -1, 1, 1);
INSERT INTO People (PID, PersonName, Email, Organization, Combined, Participating, Weight, Keypad) VALUES (2, 'Dana Reyes', 'dana.reyes@example.org', 'Operations', 0, -1, 1, 2);
INSERT INTO People (PID, PersonName, Email, Organization, Combined, Participating, Weight, Keypad) VALUES (3, 'Sam Okafor', 'sam.okafor@example.org', 'Sales', 0, -1, 1, 3);
-- The group votes in one wave.
UPDATE People SET Wave = 1 WHERE PID IN (0, 2, 3);

-- Alternatives.
INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (1, 'A1', 'Downtown tower', 0);
INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (2, 'A2', 'Riverside park', 0);
INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (3, 'A3', 'Airport business center', 0);
INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (4, 'A4', 'Old town loft', 0);
INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (5, 'A5', 'Suburban campus', 0);
INSERT INTO AltsActive (AID) VALUES ('A1');
INSERT INTO AltsActive (AID) VALUES ('A2');
INSERT INTO AltsActive (AID) VALUES ('A3');
INSERT INTO AltsActive (AID) VALUES ('A4');
INSERT INTO AltsActive (AID) VALUES ('A5');

-- Rating intensities of 'Access for clients' and the formulas of the covering objectives.
-- An intensity's priority is relative to the best one, as their assessment
-- stores it: a rating is worth its intensity's priority.
INSERT INTO Intensities (IID, IntensityName) VALUES ('I1', 'Excellent');
INSERT INTO Intensities (IID, IntensityName) VALUES ('I2', 'Good');
INSERT INTO Intensities (IID, IntensityName) VALUES ('I3', 'Fair');
INSERT INTO Intensities (IID, IntensityName) VALUES ('I4', 'Poor');
INSERT INTO llCritIntensities (WRT, IID, StepGE, Lpriority, Dormant) VALUES ('N6', 'I1', 0.0, 1.0, 0);
INSERT INTO llCritIntensities (WRT, IID, StepGE, Lpriority, Dormant) VALUES ('N6', 'I2', 0.0, 0.5166951419, 0);
INSERT INTO llCritIntensities (WRT, IID, StepGE, Lpriority, Dormant) VALUES ('N6', 'I3', 0.0, 0.258347571, 0);
INSERT INTO llCritIntensities (WRT, IID, StepGE, Lpriority, Dormant) VALUES ('N6', 'I4', 0.0, 0.1336355841, 0);
INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, CURVATURE, GE, LE) VALUES ('N5', '2', '15', '45', '0', '', '');
INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, CURVATURE, GE, LE) VALUES ('N6', '4', '', '', '', '', '');
INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, CURVATURE, GE, LE) VALUES ('N7', '1', '800', '2000', '0', '', '');
INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, CURVATURE, GE, LE) VALUES ('N8', '9', '', '', '', '', '');
INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, CURVATURE, GE, LE) VALUES ('N4', '2', '250', '650', '0', '', '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N6', 'I1', 'I2', 2, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N6', 'I1', 'I3', 4, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N6', 'I1', 'I4', 7, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N6', 'I2', 'I3', 2, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N6', 'I2', 'I4', 4, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N6', 'I3', 'I4', 2, '');

-- Participant 0: judgments, local priorities, data and values.
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N1', 'N2', 'N3', 2, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N1', 'N2', 'N4', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N1', 'N3', 'N4', 0.3333333333, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N2', 'N5', 'N6', 3, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N3', 'N7', 'N8', 2, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A1', 'A2', 0.2, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A1', 'A3', 0.1428571429, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A1', 'A4', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A1', 'A5', 0.125, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A2', 'A3', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A2', 'A4', 3, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A2', 'A5', 0.3333333333, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A3', 'A4', 5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A3', 'A5', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N8', 'A4', 'A5', 0.1666666667, '');
UPDATE NodeInfo SET Assessed = -1, Eigenvalue = 3.0092027127, NumMissing = 0, JMode = 'N', JType = 'I', JQMode = '2' WHERE PID = 0 AND NID = 'N1';
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (0, 'N2', '', '', 0, 0.2969613312, -1, 2.0, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (0, 'N5', '', '', 0, 0.75, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (0, 'N6', '', '', 0, 0.25, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (0, 'N3', '', '', 0, 0.1634241186, -1, 2.0, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (0, 'N7', '', '', 0, 0.6666666667, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (0, 'N8', '', '', 0, 0.3333333333, -1, 5.0684984334, 0, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (0, 'N4', 'Rent and service charges per year, in thousands.', '', 0, 0.5396145502, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
UPDATE NodeInfo SET Note = 'Our lease ends next year; the move should suit staff, clients and the budget.' WHERE PID = 0 AND NID = 'N1';
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A1', 'N5', '35', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A1', 'N5', 0.3333333333);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A2', 'N5', '28', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A2', 'N5', 0.5666666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A3', 'N5', '42', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A3', 'N5', 0.1);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A4', 'N5', '30', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A4', 'N5', 0.5);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A5', 'N5', '22', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A5', 'N5', 0.7666666667);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A1', 'N5', '', 0.1470588235, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A2', 'N5', '', 0.25, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A3', 'N5', '', 0.0441176471, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A4', 'N5', '', 0.2205882353, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A5', 'N5', '', 0.3382352941, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A1', 'N6', 'I1', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A1', 'N6', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A2', 'N6', 'I2', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A2', 'N6', 0.5166951419);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A3', 'N6', 'I1', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A3', 'N6', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A4', 'N6', 'I2', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A4', 'N6', 0.5166951419);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A5', 'N6', 'I4', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A5', 'N6', 0.1336355841);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A1', 'N6', '', 0.3157536571, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A2', 'N6', '', 0.1631483807, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A3', 'N6', '', 0.3157536571, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A4', 'N6', '', 0.1631483807, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A5', 'N6', '', 0.0421959244, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A1', 'N7', '900', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A1', 'N7', 0.0833333333);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A2', 'N7', '1400', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A2', 'N7', 0.5);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A3', 'N7', '1600', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A3', 'N7', 0.6666666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A4', 'N7', '850', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A4', 'N7', 0.0416666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A5', 'N7', '2000', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A5', 'N7', 1);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A1', 'N7', '', 0.0363636364, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A2', 'N7', '', 0.2181818182, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A3', 'N7', '', 0.2909090909, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A4', 'N7', '', 0.0181818182, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A5', 'N7', '', 0.4363636364, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A1', 'N8', '', 0.0398986773, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A2', 'N8', '', 0.1685427713, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A3', 'N8', '', 0.2860776296, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A4', 'N8', '', 0.0655088097, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A5', 'N8', '', 0.4399721122, 0);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A1', 'N8', 0.0906845598);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A2', 'N8', 0.3830760328);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A3', 'N8', 0.6502176426);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A4', 'N8', 0.1488930955);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A5', 'N8', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A1', 'N4', '620', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A1', 'N4', 0.075);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A2', 'N4', '430', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A2', 'N4', 0.55);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A3', 'N4', '380', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A3', 'N4', 0.675);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A4', 'N4', '510', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A4', 'N4', 0.35);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A5', 'N4', '300', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A5', 'N4', 0.875);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A1', 'N4', '', 0.0297029703, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A2', 'N4', '', 0.2178217822, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A3', 'N4', '', 0.2673267327, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A4', 'N4', '', 0.1386138614, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, 'A5', 'N4', '', 0.3465346535, 0);

-- Participant 1: judgments, local priorities, data and values.
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N1', 'N2', 'N3', 1.7320508076, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N1', 'N2', 'N4', 0.5773502692, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N1', 'N3', 'N4', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N2', 'N5', 'N6', 2.8284271247, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N3', 'N7', 'N8', 1.7320508076, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A1', 'A2', 0.2041241452, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A1', 'A3', 0.1443375673, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A1', 'A4', 0.4082482905, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A1', 'A5', 0.1259881577, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A2', 'A3', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A2', 'A4', 2.8284271247, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A2', 'A5', 0.4082482905, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A3', 'A4', 4.8989794856, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A3', 'A5', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (1, 'N8', 'A4', 'A5', 0.1690308509, '');
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (1, 'N1', '', '', 0, 1.0, -1, 3.0182947073, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (1, 'N2', '', '', 0, 0.3150611691, -1, 2.0, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (1, 'N5', '', '', 0, 0.738796125, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (1, 'N6', '', '', 0, 0.261203875, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (1, 'N3', '', '', 0, 0.2082242657, -1, 2.0, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (1, 'N7', '', '', 0, 0.6339745962, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (1, 'N8', '', '', 0, 0.3660254038, -1, 5.0776801784, 0, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (1, 'N4', '', '', 0, 0.4767145652, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A1', 'N5', '35', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A1', 'N5', 0.3333333333);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A2', 'N5', '28', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A2', 'N5', 0.5666666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A3', 'N5', '42', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A3', 'N5', 0.1);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A4', 'N5', '30', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A4', 'N5', 0.5);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A5', 'N5', '22', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A5', 'N5', 0.7666666667);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A1', 'N5', '', 0.1470588235, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A2', 'N5', '', 0.25, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A3', 'N5', '', 0.0441176471, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A4', 'N5', '', 0.2205882353, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A5', 'N5', '', 0.3382352941, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A1', 'N6', 'I1', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A1', 'N6', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A2', 'N6', 'I2', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A2', 'N6', 0.5166951419);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A3', 'N6', 'I1', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A3', 'N6', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A4', 'N6', 'I2', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A4', 'N6', 0.5166951419);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A5', 'N6', 'I4', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A5', 'N6', 0.1336355841);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A1', 'N6', '', 0.3157536571, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A2', 'N6', '', 0.1631483807, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A3', 'N6', '', 0.3157536571, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A4', 'N6', '', 0.1631483807, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A5', 'N6', '', 0.0421959244, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A1', 'N7', '900', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A1', 'N7', 0.0833333333);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A2', 'N7', '1400', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A2', 'N7', 0.5);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A3', 'N7', '1600', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A3', 'N7', 0.6666666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A4', 'N7', '850', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A4', 'N7', 0.0416666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A5', 'N7', '2000', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A5', 'N7', 1);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A1', 'N7', '', 0.0363636364, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A2', 'N7', '', 0.2181818182, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A3', 'N7', '', 0.2909090909, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A4', 'N7', '', 0.0181818182, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A5', 'N7', '', 0.4363636364, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A1', 'N8', '', 0.039233871, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A2', 'N8', '', 0.1744245498, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A3', 'N8', '', 0.2895518813, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A4', 'N8', '', 0.0708427461, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A5', 'N8', '', 0.4259469519, 0);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A1', 'N8', 0.0921097588);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A2', 'N8', 0.4094982932);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A3', 'N8', 0.6797839027);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A4', 'N8', 0.166318237);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A5', 'N8', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A1', 'N4', '620', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A1', 'N4', 0.075);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A2', 'N4', '430', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A2', 'N4', 0.55);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A3', 'N4', '380', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A3', 'N4', 0.675);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A4', 'N4', '510', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A4', 'N4', 0.35);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (1, 'A5', 'N4', '300', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (1, 'A5', 'N4', 0.875);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A1', 'N4', '', 0.0297029703, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A2', 'N4', '', 0.2178217822, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A3', 'N4', '', 0.2673267327, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A4', 'N4', '', 0.1386138614, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (1, 'A5', 'N4', '', 0.3465346535, 0);

-- Participant 2: judgments, local priorities, data and values.
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N1', 'N2', 'N3', 3, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N1', 'N2', 'N4', 1, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N1', 'N3', 'N4', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N2', 'N5', 'N6', 4, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N3', 'N7', 'N8', 3, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A1', 'A2', 0.25, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A1', 'A3', 0.1666666667, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A1', 'A4', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A1', 'A5', 0.1428571429, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A2', 'A3', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A2', 'A4', 2, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A2', 'A5', 0.3333333333, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A3', 'A4', 4, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A3', 'A5', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N8', 'A4', 'A5', 0.2, '');
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (2, 'N1', '', '', 0, 1.0, -1, 3.0182947073, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (2, 'N2', '', '', 0, 0.4434291142, -1, 2.0, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (2, 'N5', '', '', 0, 0.8, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (2, 'N6', '', '', 0, 0.2, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (2, 'N3', '', '', 0, 0.1691998742, -1, 2.0, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (2, 'N7', '', '', 0, 0.75, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (2, 'N8', 'Half of our team drives in.', '', 0, 0.25, -1, 5.0487437726, 0, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (2, 'N4', '', '', 0, 0.3873710116, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A1', 'N5', '35', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A1', 'N5', 0.3333333333);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A2', 'N5', '28', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A2', 'N5', 0.5666666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A3', 'N5', '42', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A3', 'N5', 0.1);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A4', 'N5', '30', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A4', 'N5', 0.5);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A5', 'N5', '22', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A5', 'N5', 0.7666666667);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A1', 'N5', '', 0.1470588235, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A2', 'N5', '', 0.25, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A3', 'N5', '', 0.0441176471, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A4', 'N5', '', 0.2205882353, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A5', 'N5', '', 0.3382352941, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A1', 'N6', 'I1', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A1', 'N6', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A2', 'N6', 'I2', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A2', 'N6', 0.5166951419);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A3', 'N6', 'I2', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A3', 'N6', 0.5166951419);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A4', 'N6', 'I3', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A4', 'N6', 0.258347571);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A5', 'N6', 'I4', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A5', 'N6', 0.1336355841);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A1', 'N6', '', 0.4123076405, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A2', 'N6', '', 0.2130373548, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A3', 'N6', '', 0.2130373548, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A4', 'N6', '', 0.1065186774, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A5', 'N6', '', 0.0550989724, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A1', 'N7', '900', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A1', 'N7', 0.0833333333);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A2', 'N7', '1400', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A2', 'N7', 0.5);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A3', 'N7', '1600', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A3', 'N7', 0.6666666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A4', 'N7', '850', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A4', 'N7', 0.0416666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A5', 'N7', '2000', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A5', 'N7', 1);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A1', 'N7', '', 0.0363636364, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A2', 'N7', '', 0.2181818182, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A3', 'N7', '', 0.2909090909, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A4', 'N7', '', 0.0181818182, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A5', 'N7', '', 0.4363636364, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A1', 'N8', '', 0.0465926218, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A2', 'N8', '', 0.1565870943, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A3', 'N8', '', 0.2803469729, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A4', 'N8', '', 0.0811675673, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A5', 'N8', '', 0.4353057436, 0);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A1', 'N8', 0.1070342454);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A2', 'N8', 0.3597175011);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A3', 'N8', 0.6440231424);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A4', 'N8', 0.1864610529);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A5', 'N8', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A1', 'N4', '620', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A1', 'N4', 0.075);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A2', 'N4', '430', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A2', 'N4', 0.55);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A3', 'N4', '380', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A3', 'N4', 0.675);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A4', 'N4', '510', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A4', 'N4', 0.35);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A5', 'N4', '300', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (2, 'A5', 'N4', 0.875);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A1', 'N4', '', 0.0297029703, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A2', 'N4', '', 0.2178217822, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A3', 'N4', '', 0.2673267327, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A4', 'N4', '', 0.1386138614, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A5', 'N4', '', 0.3465346535, 0);

-- Participant 3: judgments, local priorities, data and values.
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N1', 'N2', 'N3', 1, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N1', 'N2', 'N4', 0.3333333333, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N1', 'N3', 'N4', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N2', 'N5', 'N6', 2, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N3', 'N7', 'N8', 1, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A1', 'A2', 0.1666666667, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A1', 'A3', 0.125, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A1', 'A4', 0.3333333333, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A1', 'A5', 0.1111111111, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A2', 'A3', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A2', 'A4', 4, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A2', 'A5', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A3', 'A4', 6, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A3', 'A5', 0.5, '');
INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (3, 'N8', 'A4', 'A5', 0.1428571429, '');
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (3, 'N1', '', '', 0, 1.0, -1, 3.0182947073, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (3, 'N2', '', '', 0, 0.2098435231, -1, 2.0, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (3, 'N5', '', '', 0, 0.6666666667, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (3, 'N6', '', '', 0, 0.3333333333, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (3, 'N3', '', '', 0, 0.2402108696, -1, 2.0, 0, 'N', 'I', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (3, 'N7', '', '', 0, 0.5, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (3, 'N8', '', '', 0, 0.5, -1, 5.1340168836, 0, 'N', 'P', '2', 0, 0);
INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (3, 'N4', '', '', 0, 0.5499456073, -1, NULL, NULL, 'N', 'P', '2', 0, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A1', 'N5', '35', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A1', 'N5', 0.3333333333);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A2', 'N5', '28', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A2', 'N5', 0.5666666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A3', 'N5', '42', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A3', 'N5', 0.1);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A4', 'N5', '30', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A4', 'N5', 0.5);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A5', 'N5', '22', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A5', 'N5', 0.7666666667);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A1', 'N5', '', 0.1470588235, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A2', 'N5', '', 0.25, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A3', 'N5', '', 0.0441176471, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A4', 'N5', '', 0.2205882353, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A5', 'N5', '', 0.3382352941, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A1', 'N6', 'I1', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A1', 'N6', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A2', 'N6', 'I3', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A2', 'N6', 0.258347571);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A3', 'N6', 'I1', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A3', 'N6', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A4', 'N6', 'I2', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A4', 'N6', 0.5166951419);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A5', 'N6', 'I3', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A5', 'N6', 0.258347571);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A1', 'N6', '', 0.3296641403, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A2', 'N6', '', 0.0851679299, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A3', 'N6', '', 0.3296641403, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A4', 'N6', '', 0.1703358597, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A5', 'N6', '', 0.0851679299, 0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A1', 'N7', '900', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A1', 'N7', 0.0833333333);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A2', 'N7', '1400', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A2', 'N7', 0.5);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A3', 'N7', '1600', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A3', 'N7', 0.6666666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A4', 'N7', '850', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A4', 'N7', 0.0416666667);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A5', 'N7', '2000', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A5', 'N7', 1);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A1', 'N7', '', 0.0363636364, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A2', 'N7', '', 0.2181818182, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A3', 'N7', '', 0.2909090909, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A4', 'N7', '', 0.0181818182, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A5', 'N7', '', 0.4363636364, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A1', 'N8', '', 0.0329225461, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A2', 'N8', '', 0.1937282882, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A3', 'N8', '', 0.297363378, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A4', 'N8', '', 0.0619046157, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A5', 'N8', '', 0.4140811721, 0);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A1', 'N8', 0.0795074694);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A2', 'N8', 0.4678509946);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A3', 'N8', 0.7181282271);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A4', 'N8', 0.1494987453);
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A5', 'N8', 1.0);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A1', 'N4', '620', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A1', 'N4', 0.075);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A2', 'N4', '430', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A2', 'N4', 0.55);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A3', 'N4', '380', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A3', 'N4', 0.675);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A4', 'N4', '510', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A4', 'N4', 0.35);
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (3, 'A5', 'N4', '300', '');
INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A5', 'N4', 0.875);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A1', 'N4', '', 0.0297029703, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A2', 'N4', '', 0.2178217822, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A3', 'N4', '', 0.2673267327, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A4', 'N4', '', 0.1386138614, 0);
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (3, 'A5', 'N4', '', 0.3465346535, 0);

-- Pros and cons.
INSERT INTO ProCons (PCid, AID, PCtype, PCname, InHierarchy, Topp, Leftt) VALUES ('1', 'A5', 1, 'Plenty of parking', 0, 120.0, 240.0);
INSERT INTO ProCons (PCid, AID, PCtype, PCname, InHierarchy, Topp, Leftt) VALUES ('2', 'A5', 2, 'Far from the city centre', 0, 600.0, 240.0);
INSERT INTO ProCons (PCid, AID, PCtype, PCname, InHierarchy, Topp, Leftt) VALUES ('3', 'A1', 1, 'Prestige address', 0, 120.0, 480.0);
INSERT INTO ProCons (PCid, AID, PCtype, PCname, InHierarchy, Topp, Leftt) VALUES ('4', 'A1', 2, 'Expensive parking', 0, 40.0, 3400.0);
INSERT INTO ProCons (PCid, AID, PCtype, PCname, InHierarchy, Topp, Leftt) VALUES ('5', 'A2', 1, 'Quiet green setting', 0, 40.0, 50.0);
INSERT INTO ProCons (PCid, AID, PCtype, PCname, InHierarchy, Topp, Leftt) VALUES ('6', 'A2', 2, 'Few lunch places nearby', 0, 40.0, 3400.0);
-- The affinity diagram's groups side by side.
UPDATE NodeDefs SET topp = 50, Leftt = 108 WHERE NID = 'N2';
UPDATE NodeDefs SET topp = 50, Leftt = 3400 WHERE NID = 'N3';
UPDATE NodeDefs SET topp = 50, Leftt = 6400 WHERE NID = 'N4';

-- A resource allocation of the moves (Tools, Allotrix): their costs in
-- thousands, a budget of 1,600 and at most one of the two central sites.
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A1', 'N0', '900', '');
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A2', 'N0', '650', '');
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A3', 'N0', '700', '');
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A4', 'N0', '500', '');
INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A5', 'N0', '600', '');
CREATE TABLE "BXBudgetLimits" (
  "BXCase" TEXT NOT NULL COLLATE NOCASE CHECK(length("BXCase") <= 50),
  "Limit" REAL NOT NULL,
  CONSTRAINT "PKBudgetLimits" PRIMARY KEY ("BXCase")
);
INSERT INTO BXBudgetLimits (BXCase, "Limit") VALUES ('BaseCase', 1600);
-- The old town loft is only worth it together with the downtown tower, and
-- the airport business center may fail to find tenants (Go To, Dependencies
-- and Risks in the allocation window).
CREATE TABLE "Dependencies" (
  "row" INT NOT NULL,
  "BXcolumn" INT NOT NULL,
  "dependency" TEXT NOT NULL COLLATE NOCASE CHECK(length("dependency") <= 1),
  CONSTRAINT "PKDependencies" PRIMARY KEY ("row", "BXcolumn")
);
INSERT INTO Dependencies ("row", BXcolumn, dependency) VALUES (4, 1, 'D');
CREATE TABLE "BXrisks" (
  "AID" TEXT NOT NULL COLLATE NOCASE CHECK(length("AID") <= 8),
  "Risk" REAL,
  CONSTRAINT "PKRisks" PRIMARY KEY ("AID")
);
INSERT INTO BXrisks (AID, Risk) VALUES ('A1', 0);
INSERT INTO BXrisks (AID, Risk) VALUES ('A2', 0);
INSERT INTO BXrisks (AID, Risk) VALUES ('A3', 0.2);
INSERT INTO BXrisks (AID, Risk) VALUES ('A4', 0);
INSERT INTO BXrisks (AID, Risk) VALUES ('A5', 0);
CREATE TABLE "Groups" (
  "SOrder" INT NOT NULL,
  "GID" TEXT NOT NULL COLLATE NOCASE CHECK(length("GID") <= 8),
  "Groupname" TEXT NOT NULL CHECK(length("Groupname") <= 255),
  "Type" INT NOT NULL,
  CONSTRAINT "PKGroups" PRIMARY KEY ("GID")
);
INSERT INTO Groups (SOrder, GID, Groupname, "Type") VALUES (1, 'G1', 'Central sites', 1);
CREATE TABLE "GroupMembers" (
  "SOrder" INT NOT NULL,
  "GID" TEXT NOT NULL COLLATE NOCASE CHECK(length("GID") <= 8),
  "AID" TEXT NOT NULL COLLATE NOCASE CHECK(length("AID") <= 8),
  CONSTRAINT "PKGroupMembers" PRIMARY KEY ("GID", "AID")
);
INSERT INTO GroupMembers (SOrder, GID, AID) VALUES (1, 'G1', 'A1');
INSERT INTO GroupMembers (SOrder, GID, AID) VALUES (2, 'G1', 'A4');
-- Information documents (shared by everyone, written by the facilitator) and
-- their links, a participant's note on an alternative and a judgment note.
INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N1', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}
{\colortbl ;\red0\green0\blue255;}
\uc1
\pard\plain\f0\fs28\b The office lease ends next year.\par
\pard\plain\f0\fs20 We compare five buildings by \plain\f0\fs20\i location\plain\f0\fs20 , \plain\f0\fs20\i facilities\plain\f0\fs20  and \plain\f0\fs20\i annual cost\plain\f0\fs20 . The brief is in the \plain\f0\fs20\ul\cf1 lease_brief\plain\f0\fs20  .\par
}', 251114.093000);
INSERT INTO Hyperlinks (HID, URL, Text) VALUES ('0N1', 'https://example.org/lease-brief', 'lease_brief');
INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('A5', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}
{\colortbl ;\red153\green0\blue0;}
\uc1
\pard\plain\f0\fs20\b Suburban campus\plain\f0\fs20 : 40 minutes from the centre by train.\par
\pard\plain\f0\fs20\cf1 The landlord offers the first year at half rent.\par
}', 251114.093500);
UPDATE NodeInfo SET Note = '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}
\uc1
\pard\plain\f0\fs20 Counts twice as much for the sales team.\par
}' WHERE PID = 0 AND NID = 'N6';
INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (2, 'A2', 'N1', 'Dana visited in March: the lobby is being renovated.', 0, 0);
UPDATE Judgments SET Note = '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}}
\uc1
\pard\plain\f0\fs20 Parking near the airport is free; downtown it costs \''8012 a day.\par
}' WHERE PID = 0 AND WRT = 'N8' AND N1 = 'A1' AND N2 = 'A3';
