#include "QvTest.h"
#include "platform/prompt.h"

#include <QDialog>

namespace tests_prompt {

class tst_Prompt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptedAnswersInOrder() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, "Save changes").expectInput("42").expectFile(Prompt::Kind::OpenFile, "/tmp/x.ahp");
        QCOMPARE(Prompt::MsgBox("Save changes to the model?", Prompt::vbYesNoCancel), int(Prompt::vbNo));
        bool cancelled = true;
        QCOMPARE(Prompt::InputBox("How many?", QString(), QString(), &cancelled), QString("42"));
        QVERIFY(!cancelled);
        QCOMPARE(Prompt::GetOpenFileName("Open", QString(), "*.ahp"), QString("/tmp/x.ahp"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().title, QString("Quorvane"));
    }
    void cancelledInputIsEmpty() {
        QvTest::Prompts p;
        p->expectInputCancel();
        bool cancelled = false;
        QCOMPARE(Prompt::InputBox("Name?", QString(), "default", &cancelled), QString());
        QVERIFY(cancelled);
    }
    void wrongKindIsReported() {
        // Install a responder without the test failure hook to observe the report.
        auto r = std::make_shared<Prompt::ScriptedResponder>();
        r->expectInput("x");
        Prompt::setFailureHook(nullptr);
        Prompt::setResponder(r);
        int answer = Prompt::MsgBox("Unexpected");
        Prompt::setResponder(std::make_shared<Prompt::ScriptedResponder>());
        QvTest::prepareApplication();
        QCOMPARE(answer, int(Prompt::vbCancel));
        QCOMPARE(r->failures().size(), 1);
        QVERIFY(r->failures().first().contains("expected a input box"));
    }
    void customDialogFilledByScript() {
        QvTest::Prompts p;
        QDialog dlg;
        dlg.setObjectName("before");
        p->expectDialog("Login", true, [](QDialog &d) { d.setObjectName("filled"); });
        QCOMPARE(Prompt::ExecDialog(dlg, "Login"), int(QDialog::Accepted));
        QCOMPARE(dlg.objectName(), QString("filled"));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_Prompt)

} // namespace tests_prompt
#include "tst_prompt.moc"
