#include "Startup.h"

#include "ToolBench.h"
#include "Engine.h"
#include "Pictures.h"
#include "Unit1.h"
#include "Unit4.h"

namespace phasorix {

std::unique_ptr<TApplication> StartApplication(int& argc, char** argv)
{
    EstablishFloatEnvironment();
    auto application = std::make_unique<TApplication>(argc, argv);
    // Left to right in every language: the windows are laid out to the
    // pixel, and numbers, their signs and the forms' arrows read that way.
    // Left to itself Qt turns every window, message box and file dialog
    // right to left where its own translation, just installed, says so
    // (Arabic, Persian, Hebrew); a direction set explicitly it keeps through
    // every later change of language. The numbers keep the user's
    // separators all the same.
    application->setLayoutDirection(Qt::LeftToRight);
    application->SetTitle(QStringLiteral("Phasorix"));
    application->setWindowIcon(WindowIcon());
    return application;
}

void CreateWindows()
{
    Form1 = new TForm1;
    StartTools(*Form1);
    AboutBox = new TAboutBox;
    Form1->show();
}

void CreateWindows(const CommandLine& line)
{
    CreateWindows();
    for (const QString& id : line.tools) OpenTool(id);
}

void DestroyWindows()
{
    // The tools watch the main window's controls: they go first.
    DestroyTools();
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
}

}  // namespace phasorix
