// The main window's print commands: the current view into its print window,
// shown, or sent to the printer after the printer dialog. Built and held by
// the main window with its model and its print host.
#pragma once
#include <memory>

class ModelContext;
class PrintWindowHost;

class PrintCommands {
public:
    PrintCommands(ModelContext &model, std::unique_ptr<PrintWindowHost> host);
    ~PrintCommands();
    PrintCommands(const PrintCommands &) = delete;
    PrintCommands &operator=(const PrintCommands &) = delete;

    void mnuFilePrintPreview_Click();
    void mnuFilePrint_Click();

private:
    ModelContext &m;
    std::unique_ptr<PrintWindowHost> mHost;
    PrintWindowHost &w;
};
