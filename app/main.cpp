/*
 * Drops the program name and passes the arguments to RunApp.
 */
#include "App.h"

int main(int argc, char** argv) { return qmh::RunApp(std::vector<std::string>(argv + 1, argv + argc)); }
