// Small shared procedures: tolerant number parsing, text and path helpers, the
// sort by priorities, the event log, links, window helpers and passwords.
// None keeps state between calls except where noted.
#pragma once
#include "platform/KeyedCollection.h"

#include <QLocale>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class FlexGrid;
class QLineEdit;
class QWidget;

namespace Globals {

// ---- numbers from text ----------------------------------------------------------
// 0 for any text that is not a number or does not fit the type ("1e40" as a
// single). Without a locale: the user's separators (what the user types);
// pass QLocale::c() for what the model or the settings store hold, which also
// reads a number a file holds from another locale as it was meant ("0,35").
float fcnToSingle(const QString &text);
float fcnToSingle(const QString &text, const QLocale &locale);
double fcnToDouble(const QString &text);
double fcnToDouble(const QString &text, const QLocale &locale);
inline double fcnToDouble2(const QString &text) { return fcnToDouble(text); }
// A cell of a grid that the program fills with its own texts (a point for the
// decimals) and the user types into: read the program's way first, then the user's.
float fcnGridSingle(const QString &text);
double fcnGridDouble(const QString &text);

// ---- text and paths ---------------------------------------------------------------
// "Cost\r\nBenefit" -> "(Cost) Benefit"; only the first CR LF; trimmed.
QString fcnFirstLineInParens(const QString &text);
// The text before its first NUL; empty when there is none.
QString fcnTrimAtNul(const QString &text);
// There are no short (8.3) names here: the absolute path of an existing file or
// folder, the empty text for a path that does not exist.
QString fcnShortPathName(const QString &path);
// <folder>/Backup of <base>.AHb beside the model.
QString fcnBackupFileName(const QString &modelPath);
// ~$QVtmp.ahp in the temporary folder.
QString fcnAutoSaveFileName();
// The model path among the program's arguments (the program's own name left
// out): the arguments joined by blanks, without surrounding blanks and quotes,
// taken whole when they name a file (the system hands a program its path as
// one argument, commas and all); otherwise their first comma-separated item.
QString fcnModelPathFromArguments(const QStringList &arguments);

// ---- sorting ----------------------------------------------------------------------------
// keys and items indexed from 1 (index 0 unused): keys end ascending, items in
// descending order of their keys; equal keys (within 1e-10) keep their order.
void subSortWithIndex(std::vector<double> &keys, std::vector<QString> &items);
// Ascending quicksort of a[low..high].
void subQuickSort(std::vector<double> &a, int low, int high);
void subSwapDoubles(double &a, double &b);

// ---- event log ---------------------------------------------------------------------------
// Appends "yyyy-MM-dd HH:mm:ss " + text + " with model " + model name + LF to
// QV.log in the user's data folder, line breaks inside the text turned into
// blanks so that every entry is one line, and, when sendEMail is set and a
// support address is configured, offers the line for mailing. A log that
// cannot be written is skipped quietly: logging never breaks its caller. The
// one-argument form takes the model name and the mail switch of the current
// main window.
void subWriteLog(const QString &text);
void subWriteLog(const QString &text, const QString &modelName, bool sendEMail);
// The line as written (without its LF).
QString fcnLogLine(const QString &text, const QString &modelName);
QString fcnLogFilePath();
// The support address for error mails: the setting "Option"\"SupportEMailAddress"
// (none by default; without one nothing is mailed).
QString fcnSupportAddress();

// ---- links ----------------------------------------------------------------------------------
// Opens an http or https address in the user's browser. False for any other
// address or when nothing could open it.
bool fcnOpenUrlInBrowser(QWidget *owner, const QString &address);
// Opens an http, https or mailto link, or an existing document file (path or
// file: URL), with the desktop's handler. Executable files and other schemes
// are refused (false); nothing is ever run through a shell.
bool fcnOpenLink(const QString &target);

// ---- windows and text boxes ---------------------------------------------------------------
// The desktop's alert sound, as before a message about a failure. The
// widgets' library installs the sound as it loads (common/Windows.cpp);
// without it there is none.
void subBeep();
void setBeep(void (*beep)());
// Centres the window on its screen (the whole screen, task bar included).
void subCenterForm(QWidget *form);
// The available area of the screen that holds the main window (the window's
// parent's, else the main window named by subSetPlacementWindow, else the
// primary screen): every window is placed and sized inside it.
QRect fcnAvailableScreen(const QWidget *form);
// The frame the window manager puts around a window: its own once it is
// framed; a window not framed yet (the window manager frames it only after
// it is shown) counts the main window's, which it will get the same of.
QMargins fcnFrameMargins(const QWidget *form);
// Where the window lies with its frame, framed yet or not.
QRect fcnFrameRect(const QWidget *form);
// Places a window so that it lies, frame included, on the given rectangle.
void subSetFrameGeometry(QWidget *form, const QRect &frame);
// Keeps a window, frame included, inside that area: a window larger than it
// is made smaller (never below its minimum size), one reaching past an edge
// is moved in.
void subKeepOnScreen(QWidget *form);
// Names the main window the placement follows and, the first time, makes
// every window the program shows keep itself on that screen as it opens.
void subSetPlacementWindow(QWidget *mainWindow);
// Called by each sensitivity window while it loads: the first one open is
// centred, every later one takes the size of the one opened just before it,
// 300 twips right of and below it; a step that would leave the screen makes
// the window smaller, or starts again at the area's top left.
void subCascadeSensitivityForm(QWidget *form);
// Size of the desktop's panel (screen minus the available area) in twips; 0
// when there is none.
int fcnTaskbarHeight();
int fcnTaskbarWidth();
// 0 none, 1 vertical only, 2 horizontal only, 4 both.
int fcnScrollBarsShown(QWidget *control);
// Narrows the column by 300 twips when the rows (and the horizontal scroll
// bar when shown) are taller than gridHeight, so the vertical scroll bar they
// will need does not cover the last columns.
void subShrinkGridColumn(FlexGrid &grid, int gridHeight, int col, bool horizontalScrollBarShown);
// Line edits and text edits: selects all their text; other widgets are left alone.
void subSelectAllText(QWidget *control);
// From a text box's change handler: a last character that is not a digit (a
// "-" alone is allowed) is removed with the message "Invalid character 'x'".
void subDigitsOnlyTextBox(QLineEdit *box);
// True when two or more running processes carry any of the program names
// (compared upper-cased; one each of two names counts as two).
bool fcnProcessRunningTwice(const QStringList &programNames);
// The running processes' program names (for fcnProcessRunningTwice).
QStringList fcnRunningProcessNames();
bool fcnProcessRunningTwice(const QStringList &programNames, const QStringList &running);

// ---- passwords ------------------------------------------------------------------------------------
// Passwords are never kept in clear. The stored form is a salted PBKDF2 hash
// (HMAC-SHA256) of the upper-cased password, as one text
// "pbkdf2$<iterations>$<salt base64>$<hash base64>"; passwords stay
// case-insensitive. The empty password is no password and stores as the empty
// text. length is accepted for the callers' sake and not used: the whole
// password counts.
QString fcnScramblePassword(const QString &clearPassword, int length = 10);
// True when entered matches the stored form: an empty stored form (no
// password) matches only an empty entry; the entry is upper-cased first. A
// stored form that asks for more than 1,000,000 rounds of hashing matches
// nothing: the user is told so (and the log keeps it) instead of waiting.
bool fcnPasswordMatches(const QString &entered, const QString &stored);
// The same comparison asking nothing (the model library's, which puts no
// question): a stored form that cannot be checked matches nothing and why,
// when given, gets the message that says so (empty otherwise).
bool fcnPasswordMatchesQuietly(const QString &entered, const QString &stored, QString *why = nullptr);
// True for a text in the stored form (not, say, a clear or unknown value).
bool fcnIsPasswordHash(const QString &stored);
// Asks twice (masked, at most 25 characters) for a new password; the new
// password upper-cased, or empty when the user gave up. The two entries must
// be equal, case included.
QString fcnAskNewPassword(QWidget *owner, const QString &prompt, const QString &title);
// Asks for the facilitator's password until it matches the stored form, the
// tries of Participants::checkPasswordWithRetries are used up, or the user
// gives up (cancel or an empty entry: false). True at once when stored is
// empty. On success enteredUpper is the upper-cased entry.
bool fcnAskFacilitatorPassword(const QString &stored, QString &enteredUpper, QWidget *owner = nullptr);
// The same for the current main window's model (mFacilitatorPassword); on
// success the entry is kept in its mUserSuppliedPassword for the session.
void subAskFacilitatorPassword(bool &ok);

} // namespace Globals

namespace Functions {
// Splits at the last "." of the path (folder separators included): "a.b.ahp"
// gives "a.b" and "ahp"; without a point the base is the whole path.
void subSplitFileExtension(const QString &path, QString &base, QString &extension);
} // namespace Functions

namespace clsMail {
// "mailto:" recipient, then "cc=", "bcc=" (when given), "subject=", "body=",
// the first after "?", later ones after "&"; line breaks become %0D%0A, and
// the characters that would cut a field short (% & # ?) are escaped.
QString fcnMailLink(const QString &recipient, const QString &subject, const QString &body,
                    const QString &cc = QString(), const QString &bcc = QString());
// Opens the mail link in the user's mail program, which shows the message for
// the user to send or discard. Nothing is sent by the program itself.
void SendMail(QWidget *owner, const QString &recipient, const QString &subject, const QString &body,
              const QString &cc = QString(), const QString &bcc = QString());
} // namespace clsMail

namespace PrintPublic {
// The alternatives checked in the data grid: for rows 2 to altCount + 2, the
// text in column posAID of every row whose column posAlts carries a check mark
// of any state, both as item and key. A row past the grid's end or a repeated
// key ends the walk; what was found until then is kept.
KeyedCollection<QString> fcnCollectSelectedAlts(const FlexGrid &grid, int altCount, int posAlts, int posAID);
} // namespace PrintPublic

namespace NetworkStatus {
// True when a network interface other than the loopback is up and running.
bool fcnIsConnected();
} // namespace NetworkStatus
