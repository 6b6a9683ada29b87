// The tolvin client. Start reading at CDodiro_QWApp::InitInstance (DodiroApp.cpp):
// it reads the command line and runs exactly one of the run modes.
#include "app/CommandLine.h"
#include "main/DodiroApp.h"

int main(int argc, char** argv) {
    CDodiro_QWApp app(JoinCommandLine(argc, argv), argc > 0 ? argv[0] : "tolvin");
    if (app.InitInstance()) app.Run();
    return app.ExitInstance();
}
