// The documents' commands' host over a main window: what the documents ask
// of the window goes to the window member of its name.
#pragma once
#include <memory>

class DocumentsHost;
class frmMain;

std::unique_ptr<DocumentsHost> documentsHostOver(frmMain &window);
