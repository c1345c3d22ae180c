// The cost plex the tests of the trash can copy and delete, built by the
// model steps on whichever model the fixture holds (a window's or one alone).
#pragma once
#include "ModelFixture.h"
#include "ModelSteps.h"
#include "model/ModelStore.h"

namespace trashplex {

inline Judgment judgment(const QString &wrt, const QString &n1, const QString &n2, double j, const QString &note = QString()) {
    Judgment r = QvTest::judgmentRecord(wrt, n1, n2, j);
    r.Note = note;
    return r;
}

// In memory: Goal N1 with Cost N2 (Low N9, High N10) and Site N3; a judgment
// of N10 over N9 under N2 (stored N10 first, the plain text order); two
// alternatives judged under N9, and the ratings formula of N9 with its
// intensities; the counter at 30.
inline void costPlex(QvTest::ModelSteps &f) {
    f.facilitatorOutline(R"(
        N1 1 Goal
          N2 0.7 Cost
            N9 0.25 Low
            N10 0.75 High
          N3 0.3 Site)", 30);
    f.model.store().mcNodeinfo.Item("N2").Note = "cost note";
    f.model.store().mcNodeinfo.Item("N2").Dormant = true;
    f.model.store().mcNodeDefs.Item("N2").StructuralAdjust = true;
    f.model.store().mcJudgments.Add(judgment("N2", "N10", "N9", 3, "high over low"), "N2N10N9");
    f.model.store().mcJudgments.Add(judgment("N2", "N10", "N8", 5), "N2N10N8");   // N8 left the cluster long ago
    f.model.store().mcJudgments.Add(judgment("N9", "A1", "A2", 2), "N9A1A2");
    f.model.store().mcJudgments.Add(judgment("N9", "I1", "I2", 4), "N9I1I2");
    f.alt("A1", "North");
    f.alt("A2", "South");
    f.prty("A1", "N9", 0.6);
    f.formula("N9", "4");
    for (const char *iid : {"I1", "I2"}) {
        llCritIntensity in;
        in.WRT = "N9";
        in.IID = QString::fromLatin1(iid);
        in.Lpriority = 0.5;
        in.StepGE = 10;
        f.model.store().mcLLcritIntensities.Add(in, in.WRT + in.IID);
    }
    AltData d;
    d.AID = "A1";
    d.WRT = "N9";
    d.Data = "12";
    f.model.store().mcAltsData.Add(d, "A1N9");
}

} // namespace trashplex
