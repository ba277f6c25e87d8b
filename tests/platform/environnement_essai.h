// A temporary drive root and test-mode settings for in-process tests.
#pragma once

#include "bancessai.h"
#include "interne.h"
#include "plateforme.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

// Gives each test its own harness bench, built in SetUp and destroyed in TearDown, and copies the
// bench's paths into members the tests use directly. Files go in and out through native paths
// here, so tests can check the platform layer without using it.
class EnvironnementEssai : public ::testing::Test {
protected:
    // Empty until SetUp fills it; the copied paths outlive the reset.
    std::optional<harnais::Bancessai> banc;
    std::filesystem::path base, racine, journal, reponses;

    void SetUp() override {
        banc.emplace(harnais::Reglagesbanc{"oreille-plateforme", "D", {"c"}, std::nullopt});
        base = banc->base;
        racine = banc->racine;
        journal = banc->journal;
        reponses = banc->reponses;
    }

    void TearDown() override { banc.reset(); }

    static void poser(const std::filesystem::path& p, const std::string& octets) { harnais::ecrirebrut(p, octets); }

    static std::string lire(const std::filesystem::path& p) { return harnais::lirebrut(p); }

    std::vector<std::string> lignesjournal() const { return harnais::lirelignes(journal); }
};
