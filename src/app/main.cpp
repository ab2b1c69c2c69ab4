/*
 * Hands the process arguments to sw::Main and returns its result as the exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return sw::Main(argc, argv); }
