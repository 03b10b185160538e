// Phasorix: a calculator for complex numbers (impedances).
#include "Startup.h"

int main(int argc, char* argv[])
{
    const auto application = phasorix::StartApplication(argc, argv);
    phasorix::CreateWindows();
    const int result = application->exec();
    phasorix::DestroyWindows();
    return result;
}
