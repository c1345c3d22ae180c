// The factory of the host over a main window, installed by the window.
#include "output/report/QuestionnaireWindowHost.h"

namespace {
QuestionnaireWindowHostFactory gQuestionnaireWindowHostFactory = nullptr;
}   // namespace

void installQuestionnaireWindowHostFactory(QuestionnaireWindowHostFactory factory) { gQuestionnaireWindowHostFactory = factory; }

std::unique_ptr<QuestionnaireWindowHost> questionnaireWindowHost(frmMain &window) { return gQuestionnaireWindowHostFactory(window); }
