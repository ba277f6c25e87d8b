// Number words against the French spell-out of ICU: the same words once
// the two spellings are brought together ("_" and "-" split words, a digit
// left for the speaker is its word, no plural "s").
#include "parole.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> mots(const std::string& texte, const std::string& separateurs) {
    std::vector<std::string> r;
    std::string mot;
    for (char c : texte + " ") {
        if (separateurs.find(c) != std::string::npos) {
            if (!mot.empty()) r.push_back(mot);
            mot.clear();
        } else {
            mot += c;
        }
    }
    return r;
}

const char* const chiffres[] = {"z\xC3\xA9ro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"};

std::vector<std::string> systeme(uint64_t n) {
    std::string r;
    EXPECT_EQ(nombreenmots("", std::to_string(n), r), 0);
    std::vector<std::string> v = mots(r, " _");
    for (auto& m : v)
        if (m.size() == 1 && m[0] >= '0' && m[0] <= '9') m = chiffres[m[0] - '0'];
    return v;
}

class Icu : public ::testing::Test {
protected:
    std::unique_ptr<icu::RuleBasedNumberFormat> format;
    void SetUp() override {
        parole = etatparole{};
        UErrorCode e = U_ZERO_ERROR;
        format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale("fr"), e);
        ASSERT_TRUE(U_SUCCESS(e));
    }
    std::vector<std::string> reference(uint64_t n) {
        icu::UnicodeString u;
        format->format(static_cast<int64_t>(n), u);
        std::string s;
        u.toUTF8String(s);
        std::vector<std::string> v = mots(s, " -");
        for (auto& m : v)
            if (m == "vingts" || m == "cents" || m == "millions" || m == "milliards") m.pop_back();
        return v;
    }
    // Compares and reports the first few numbers that differ.
    void comparer(uint64_t n, int& ecarts) {
        if (systeme(n) == reference(n)) return;
        if (++ecarts <= 5) {
            std::ostringstream o;
            for (const auto& m : systeme(n)) o << m << ' ';
            o << "| ";
            for (const auto& m : reference(n)) o << m << ' ';
            ADD_FAILURE() << n << ": " << o.str();
        }
    }
};

// Every number up to a million, in four quarters that can run side by side.
class IcuQuart : public Icu, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(IcuQuart, ChaqueNombre) {
    int ecarts = 0;
    const uint64_t debut = GetParam() * 250000 + 1;
    for (uint64_t n = debut; n < debut + 250000; ++n) comparer(n, ecarts);
    EXPECT_EQ(ecarts, 0);
}

INSTANTIATE_TEST_SUITE_P(JusquAUnMillion, IcuQuart, ::testing::Values(0u, 1u, 2u, 3u));

TEST_F(Icu, EchantillonJusquAUnBillion) {
    std::mt19937_64 alea(20261217);
    std::uniform_int_distribution<uint64_t> tirage(1, 999999999999ull);
    int ecarts = 0;
    for (int i = 0; i < 50000; ++i) comparer(tirage(alea), ecarts);
    for (uint64_t n : {1000000000ull, 1000001000ull, 2000000000ull, 999999999999ull, 100000000000ull, 1000000001ull})
        comparer(n, ecarts);
    EXPECT_EQ(ecarts, 0);
}

}  // namespace
