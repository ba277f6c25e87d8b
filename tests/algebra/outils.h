// What the algebra tests share: a fixture that gives every test fresh
// tables, and a way to catch the error lines that end a run.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "algebre.h"

namespace essai {

// The lines of the error raised by `f`; an empty list when none is raised.
inline std::vector<std::string> erreur(const std::function<void()>& f) {
    try {
        f();
    } catch (const erreuralgebre& e) {
        return e.lignes.empty() ? std::vector<std::string>{""} : e.lignes;
    }
    return {};
}

// Bytes made readable in failure messages: placeholders and other high bytes as <XX>.
inline std::string montrer(const std::string& t) {
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : t) {
        if (c >= 0x20 && c < 0x7F) {
            r += static_cast<char>(c);
        } else {
            r += '<';
            r += hex[c >> 4];
            r += hex[c & 15];
            r += '>';
        }
    }
    return r;
}

class Algebre : public ::testing::Test {
protected:
    void SetUp() override { initialiseralgebre(); }
    void TearDown() override { initialiseralgebre(); }
};

}  // namespace essai
