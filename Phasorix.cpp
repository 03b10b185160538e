// Phasorix: a calculator for complex numbers (impedances).
#include <memory>

#include "Application.h"
#include "Extended.h"
#include "Pictures.h"
#include "Unit1.h"
#include "Unit4.h"

int main(int argc, char* argv[])
{
    using namespace phasorix;
    // Before anything computes.
    EstablishFloatEnvironment();

    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Phasorix"));
    application.setWindowIcon(ProgramIcon());

    const auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    const auto about = std::make_unique<TAboutBox>();
    AboutBox = about.get();

    Form1->show();
    return application.exec();
}
