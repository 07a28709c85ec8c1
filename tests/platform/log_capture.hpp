#pragma once
// Collects the log lines written while it lives.
#include <string>
#include <vector>

#include "platform/core/log.hpp"

namespace pf::test {

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        SetLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { SetLogSink({}); }
    bool Has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace pf::test
