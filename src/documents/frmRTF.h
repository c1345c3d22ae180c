// The editor window of one information document or note. The documents'
// commands' OpenInfoOrNote creates, fills and registers it; it saves itself
// whenever its text loses the focus and when it closes, and remembers its
// placement.
#pragma once
#include "documents/Hyperlinks.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class ModelContext;
class QLabel;
class QToolBar;
class QAction;
class QMenu;
class RichTextEdit;

class frmRTF : public QMainWindow {
    Q_OBJECT
public:
    // An editor of a text of model (none: a text of no model's), a window of
    // its own over owner (the main window, or none).
    explicit frmRTF(ModelContext *model, QWidget *owner = nullptr);
    ~frmRTF() override;

    ModelContext *mModel;   // the model whose text it edits, or none
    int mDocType = 0;
    QString mDocIDinRTF;
    bool IE = false;                      // the window's own changes are not tracked
    bool mDocChanged = false;
    std::unique_ptr<CHyperlinks> mcHyperlinks;
    // The caption font size last chosen in any window; 0 until one is chosen.
    static inline double gNoteCaptionFontSize = 0;
    QString Tag;                          // "ROW", "COL", "WRT" beside an assessment; else empty
    bool mLinksWritten = false;           // the document save wrote the links with the text

    RichTextEdit *rtfData = nullptr;
    QLabel *vsElCaption = nullptr;
    QToolBar *tbToolBar = nullptr;

    // Loads the content prepared in the main window's RichTextBackup; the
    // opener calls it once, after setting the kind and the key.
    void Load();
    // While one lives, the next window to load takes this stored text into
    // its own box in place of a copy of the hand-over box: an opener that
    // reads a stored document builds it once, in the window, and the window
    // keeps the text as its opening content.
    class StoredText {
    public:
        explicit StoredText(const QString &text);
        ~StoredText();
        StoredText(const StoredText &) = delete;
        StoredText &operator=(const StoredText &) = delete;
    };
    // While one lives, the windows' placement settings wait and are written
    // at its end, each with the last value given, as the writes one after
    // another would leave them: a pair move leaves three windows, and every
    // write rewrites the settings file.
    class PlacementBatch {
    public:
        PlacementBatch();
        ~PlacementBatch();
        PlacementBatch(const PlacementBatch &) = delete;
        PlacementBatch &operator=(const PlacementBatch &) = delete;
    };
    bool isLoaded() const { return mLoaded; }
    void SetCaptionHeight();
    void setCaptionText(const QString &text);
    double captionFontSize() const;
    void setCaptionFontSize(double points);

    // Saves as the text's loss of focus does; false when a save failed.
    bool saveNow();
    // Closes the window for the main window (a close that is never refused);
    // false when its closing save failed (the user was told).
    bool unloadWindow();
    // Beside a judgment grid: the window leaves the registry when its pair is
    // left and stays up, unchanged, for the next pair to take again if it
    // shows the same document. park() remembers the placement as a close
    // does; a parked window's close leaves the registry alone.
    void park();
    void unpark();
    bool isParked() const { return mParked; }

    // Commands (menus and toolbar keys).
    void toolClick(const QString &key);
    void mnuFileNew_Click();
    void mnuFileInsert_Click();
    void mnuFileSaveAs_Click();
    void mnuFilePrint_Click();
    void mnuFileAbandon_Click();
    void mnuEditFind_Click();
    void mnuFormatFont_Click();
    void mnuHyperlinkAdd_Click();
    void mnuHyperlinkConvert_Click();
    void mnuHyperLinkEdit_Click();
    void mnuHyperlinkDelete_Click();
    void rtfData_Click();
    void vsElCaption_MouseUp(Qt::MouseButton button);
    void rtfData_Change();

    QMenu *mnuHyperlinkPopup = nullptr;
    QAction *mnuFileInsert = nullptr, *mnuFileNew = nullptr, *mnuFileAbandon = nullptr;
    QMenu *mnuFormat = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildMenus();
    void activated();
    bool storeFirstRow();
    bool saveDocument();
    int currentCaretWordLink() const;
    bool linksFitThisText();
    bool mLoaded = false;
    bool mClosingByProgram = false;
    bool mClosed = false;
    bool mLastSaveOk = true;
    bool mParked = false;
    bool mPlacementKept = false;          // the placement was remembered; the close does not do it again
    void rememberPlacement();
    QString mOpeningContent;              // what "Abandon changes" puts back
};
