// The host of NullHostsAllocation.h.
#include "NullHostsAllocation.h"
#include "NullHostParts.h"

#include "allocation/AllocationHost.h"
#include "model/ModelContext.h"

namespace QvTest {

namespace {

using namespace NullHostParts;

class NullAllocationHost final : public AllocationHost {
public:
    explicit NullAllocationHost(ModelContext &model) : m(model) {}

    QObject *lifetime() override { return nullptr; }   // lives as long as the engine holds it
    QWidget *promptParent() override { return nullptr; }
    bool isVisible() override { return false; }
    FlexGrid *flxData() override { return nullptr; }   // no data grid
    void makeDataGridView() override { missing("dataGridView"); }
    void subSwitchInAltDataGrid() override { missing("subSwitchInAltDataGrid"); }
    void SetSelectedAlternativesCollection() override {
        m.mcAltsSelected.Clear();   // in the grid's order, the global alternatives'
        for (int k = 1; k <= m.mcAltsGlobal.Count(); ++k) {
            const QString aid = m.mcAltsGlobal.Item(k).AID;
            if (m.mcAltsActive.Exists(aid) && !m.mcAltsSelected.Exists(aid)) m.mcAltsSelected.Add(aid, aid);
        }
    }
    bool AltIsSelected(qint16) override { missing("AltIsSelected"); }
    void calcTotals(int) override { missing("calcTotals"); }
    void subStoreAlternativeFromRow(int) override { missing("subStoreAlternativeFromRow"); }
    int toolState(const QString &key) override { return state.get<int>(key.toUtf8().constData()); }
    void setToolState(const QString &key, int value) override { state.set(key.toUtf8().constData(), value); }
    bool shownParticipant(QString &name) override {
        if (participant.isNull()) return false;   // no toolbar
        name = participant;
        return true;
    }
    QString participant;

private:
    ModelContext &m;
    HeldState state;
};

} // namespace

std::shared_ptr<AllocationHost> nullAllocationHost(ModelContext &m) { return std::make_shared<NullAllocationHost>(m); }

void setShownParticipant(AllocationHost &host, const QString &name) {
    auto *null = dynamic_cast<NullAllocationHost *>(&host);
    if (!null) missing("setShownParticipant on a host over a window");
    null->participant = name;
}

} // namespace QvTest
