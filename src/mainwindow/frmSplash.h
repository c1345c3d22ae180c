// The splash window shown while a session opens a model: the product's name
// and version above, the maker's notice in the bottom strip. It has no
// control box; the start-up removes it. It stays on top, so it hides itself
// whenever a prompt shows: no message or login box is ever behind it.
#pragma once
#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;
    QLabel *lblNotice = nullptr;   // the bottom strip's caption

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int mPromptHook = 0;   // hides the splash whenever a prompt shows
};
