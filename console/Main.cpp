#include "console/ConsoleApp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) {
    ConsoleApp app({__argv + 1, __argv + __argc});
    return app.Main();
}
