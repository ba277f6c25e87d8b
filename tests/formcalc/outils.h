// Shared helpers of the calculator's unit tests: test-mode boxes captured
// from the journal, and a fixture that starts each test from an empty state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formcalc.h"

namespace essai {

// (caption, text) of every box shown since the last `vider`, as code page
// 437 bytes.
std::vector<std::pair<std::string, std::string>> boites();
void vider();
// The box texts of code page 437 that the tests name.
std::string cp(const char* utf8);
// The drive root and the journal file of this process.
std::string racine();
std::string journal();

}  // namespace essai

struct Calcul : ::testing::Test {
    void SetUp() override {
        reinitialisercalcul();
        essai::vider();
    }
};

// Whether a box with this caption and text was shown.
inline bool boitemontree(const std::string& titre, const std::string& texte) {
    for (const auto& b : essai::boites())
        if (b.first == titre && b.second == texte) return true;
    return false;
}
