#pragma once
// A scenario's fixture: one game under the drive protocol on a fresh data folder, every reply
// checked, the game quit cleanly at the end and its folder kept when the scenario failed.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace swish::scenario {

inline std::string stepCommand(double seconds) {
    return nlohmann::json{{"cmd", "step"}, {"seconds", seconds}}.dump();
}

class DrivenGame : public ::testing::Test {
protected:
    explicit DrivenGame(const std::string& name) : dir_(freshDataDir(name)), game_(dir_) {}
    ~DrivenGame() override {
        if (!game_.hung()) {
            EXPECT_EQ(game_.quit(), 0);
        }
        if (!HasFailure()) std::filesystem::remove_all(dir_);
    }

    // The reply, which must be an ok; an empty object when the game gave none.
    nlohmann::json send(const std::string& command) {
        nlohmann::json r = game_.send(command);
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << command << " → " << r;
        return r.is_object() ? r : nlohmann::json::object();
    }
    std::string scene() { return send(R"({"cmd":"scene"})").value("name", ""); }
    // Steps a tenth of a second at a time until `done`, at most `limit` seconds.
    template <class Done> bool stepUntil(Done done, double limit) {
        for (double waited = 0; !done(); waited += 0.1) {
            if (waited >= limit || game_.hung()) return false;
            send(stepCommand(0.1));
        }
        return true;
    }

    std::filesystem::path dir_;
    LiveGame game_;
};

} // namespace swish::scenario
