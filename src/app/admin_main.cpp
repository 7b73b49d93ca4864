/*
 * Passes the arguments after the program name to runAdmin, with standard output and error as its
 * streams.
 */
#include <iostream>

#include "app/admin.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return momiji::app::runAdmin(args, std::cout, std::cerr);
}
