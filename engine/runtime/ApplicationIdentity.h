// What the engine says of the program it runs: its folder name, its version text and the library
// name its binary records carry. The program hands them in at start; tests run with the defaults.
#pragma once
#include <string>

namespace engine {

struct ApplicationIdentity {
    std::string name = "game";  // the private data folder under the XDG data home
    std::string version = "0.0.0";
    std::string binaryLibrary = "game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static ApplicationIdentity& Get() {
        static ApplicationIdentity identity;
        return identity;
    }
};

}  // namespace engine
