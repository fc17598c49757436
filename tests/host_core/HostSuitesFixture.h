// A stand-in host with no plug-in, whose suites a test acquires by name; at the end every suite
// is released and nothing may be left outstanding in the ledger.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "HostApp.h"
#include "StandInSuites.h"

class HostSuites : public ::testing::Test {
  protected:
    template <typename Suite>
    const Suite* Acquire(const char* name, int32_t version) {
        const void* table = nullptr;
        EXPECT_EQ(app.basicSuite()->AcquireSuite(name, version, &table), kNoErr) << name;
        acquired.emplace_back(name, version);
        return static_cast<const Suite*>(table);
    }
    void TearDown() override {
        for (auto& [name, version] : acquired) app.basicSuite()->ReleaseSuite(name, version);
        EXPECT_EQ(app.ledger().Outstanding(), 0) << app.ledger().Describe();
    }
    host::HostApp app{host::HostOptions{}, host::StandInSuites()};
    std::vector<std::pair<const char*, int32_t>> acquired;
};
