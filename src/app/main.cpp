/*
 * Program entry that hands argc and argv unchanged to momiji::app::Main and returns its result.
 */
#include "app/startup.h"

int main(int argc, char** argv) { return momiji::app::Main(argc, argv); }
