// The main window composes the areas: it installs the factories through which
// the areas' windows ask their hosts of a main window, builds each area's
// commands over the model and that area's host, and ends them in the order
// their events need. Kept apart from frmMain.cpp so that the window's own
// file includes no area's commands nor hosts: only this file knows them all.
#include "mainwindow/frmMain.h"

#include "assessment/AssessmentCommands.h"
#include "common/Globals.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridView.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentsHost.h"
#include "external/ExternalWindowHost.h"
#include "external/MappingCommands.h"
#include "group/GroupCommands.h"
#include "group/GroupHost.h"
#include "group/GroupWindowHost.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/TreeViews.h"
#include "mainwindow/file/ModelPrompts.h"
#include "mainwindow/hosts/DocumentsHostOver.h"
#include "mainwindow/hosts/GroupWindowHostOver.h"
#include "mainwindow/hosts/OutputHostsOver.h"
#include "mainwindow/hosts/SensitivityHostOver.h"
#include "mainwindow/frmSplash.h"
#include "mainwindow/hosts/SynthesisHostOver.h"
#include "mainwindow/WindowModelHooks.h"
#include "model/ModelContext.h"
#include "output/excel/WorkbookHost.h"
#include "output/print/PrintCommands.h"
#include "output/print/PrintWindowHost.h"
#include "output/report/QuestionnaireWindowHost.h"
#include "platform/WindowEnd.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensitivityCommands.h"
#include "sensitivity/SensitivityHost.h"
#include "synthesis/SynthesisCommands.h"
#include "synthesis/SynthesisHost.h"
#include "synthesis/SynthesisWindowHost.h"

#include <QLabel>

frmMain::frmMain(QWidget *parent) : frmMain(parent, nullptr) {}

frmMain::frmMain(QWidget *parent, std::unique_ptr<ModelContext> ownModel)
    : QMainWindow(parent), mModel(ownModel ? std::move(ownModel) : std::make_unique<ModelContext>()),
      mtv(TreeViews::mtv(model())), mtvTrash(TreeViews::mtvTrash(model())) {
    setObjectName(QStringLiteral("frmMain"));
    model().setWindowHooks(std::make_unique<WindowModelHooks>(*this));   // the model asks this window from now on
    // The areas' windows ask their hosts of this window through the factories installed here.
    installGroupWindowHostFactory(&groupWindowHostOver);
    installPrintWindowHostFactory(&printWindowHostOver);
    installQuestionnaireWindowHostFactory(&questionnaireWindowHostOver);
    installWorkbookHostFactory(&workbookHostOver);
    installSynthesisWindowHostFactory(&synthesisWindowHostOver);
    setWindowTitle(QStringLiteral("Quorvane"));
    Globals::subSetPlacementWindow(this);   // every window opens inside this window's screen
    setCentralWidget(new QWidget(this));
    resize(1000, 700);
    mDocuments = std::make_unique<DocumentCommands>(model(), documentsHostOver(*this));
    subCreateControls();
    mSensitivity = std::make_unique<SensitivityCommands>(model(), sensitivityHostOver(*this));
    mSynthesis = std::make_unique<SynthesisCommands>(model(), synthesisHostOver(*this));
    mPrint = std::make_unique<PrintCommands>(model(), printWindowHost(*this));
    mMapping = std::make_unique<MappingCommands>(model(), ExternalWindowHost::over(*this));
    mGroup = std::make_unique<GroupCommands>(model(), groupHostOver(*this));
    model().setQuestions(std::make_unique<ModelPrompts>(this));   // the model's questions are put over this window
    pCover = new QLabel(this);
    pCover->setObjectName(QStringLiteral("pCover"));
    pCover->setAlignment(Qt::AlignCenter);
    pCover->setAutoFillBackground(true);
    pCover->hide();
}

frmMain::~frmMain() {
    subEndOwnParts();
    delete mDataGrid;   // its grids' events end while the model is still here
    delete mDataGridCommands;
    mDocuments->deletePane();   // as do the document pane's, which the pane's own end would send
    delete mAssessment;
    WindowEnd::letGoOfControls(*this);
    // Last: the other areas' ends and the controls' last events still reach the hierarchy's commands.
    delete mHierarchyCommands;
    mHierarchyCommands = nullptr;
    if (mFrmSplash) delete mFrmSplash.data();
    model().setWindowHooks(nullptr);   // what is left of the model's end asks no window
}

