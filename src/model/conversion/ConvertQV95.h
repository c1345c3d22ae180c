// Opening a model of the older single-file format (".qv1"): an outside
// converter turns the file into an intermediate SQLite database
// ("<base>.mdb", tables QVrec, Glossary, Ratings), from which the model is
// rebuilt and saved as "<base>.ahp" beside the file.
//
// The work happens in a private temporary folder holding copies of the file
// and its side files; the user's folder gains the finished model only, by
// one rename, and is otherwise left as it was, also when anything fails.
//
// Settings (section "Conversion"): "Converter", the converter's program
// (default "v9conv" in the program's folder; run with the copied file's path
// as its one argument, never through a shell), and "ConverterSeconds", how
// long it may run (default 600). At that limit, on Cancel and when it
// finishes, every process it started is ended with it, whatever process
// group or session it moved to. Of its standard error only the start that
// is shown is kept; a common file lists at most 100 participants.
#pragma once
#include <QString>

class ModelContext;

namespace ConvertQV95 {

// The converter's program as the settings name it, and its time limit.
QString converterProgram();
int converterSeconds();
// Stops a converter that is running (the cover's Cancel does the same).
void cancelRunning();

// What the conversion needs of the window that shows it and opens its result.
struct WindowSide {
    virtual ~WindowSide() = default;
    virtual void showFirstTab() = 0;
    virtual void caption(const QString &text) = 0;   // the step, on the window's cover
    virtual void coverOff() = 0;
    virtual void blankWindow() = 0;                  // the window without a model
    // The model made a complete hierarchy and saved; false when refused or failed.
    virtual bool convertToCompleteHierarchy() = 0;
    virtual bool fileInUse(const QString &file) = 0;  // another session has the file open
    virtual void openConverted() = 0;                // the converted model opened as any model is
};
// The conversion of the model m, whose window it reaches through side.
void convert(ModelContext &m, WindowSide &side);

} // namespace ConvertQV95
