/*
 * Passes the arguments after the program name to runGame and returns its result.
 */
#include "app/game_app.hpp"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return swish::runGame(args);
}
