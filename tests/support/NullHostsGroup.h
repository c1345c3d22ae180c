// The group windows' host when there is no main window, as NullHostsAreas.h
// has the group commands': no tree to copy, no judgment grid, no note or
// document pane, no tool, no cover, no caption, no autosave timer, the
// current tab 0; the flags a window sets there (loaded, the participants
// window open) are held as it set them, and the comparison a group window
// hands to the main window's assessment is kept in the order handed. The
// combine command, the keypad message and the revert copy go to the
// group's and the hierarchy's commands over the model alone. A request for
// a part of the main window a model alone does not have throws
// QvTest::MissingHostPart naming it.
//
//   ParticipantsView table(model, QvTest::nullGroupWindowHost(model));
#pragma once
#include "engine/ShownComparison.h"

#include <QList>
#include <memory>

class GroupWindowHost;
class ModelContext;

namespace QvTest {

// What the host was handed and holds, for the test to read.
struct GroupWindowRecord {
    QList<Engine::ShownComparison> shown;   // each showComparison, in order
    bool peopleLoaded = false;              // setPeopleLoaded's last word
    bool pairIndivLoaded = false;
    bool ratIndivLoaded = false;
};

// The host over the model m alone; record (optional) outlives it.
std::unique_ptr<GroupWindowHost> nullGroupWindowHost(ModelContext &m, GroupWindowRecord *record = nullptr);

} // namespace QvTest
