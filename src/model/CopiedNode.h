// A node of a copied plex: its source NID and the copy's. The copy of a
// plex's rows takes a collection of them, keyed by the source NID
// (ModelContext::ObjOfElements names it too).
#pragma once
#include <QString>

struct CopiedNode {
    QString E1;                          // the source NID
    QString E2;                          // the copy's NID
};
