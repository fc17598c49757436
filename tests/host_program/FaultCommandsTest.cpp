// A tester's script commands: `fault` fails a chosen host function on its next call or from then
// on until `fault clear`, `calls` lists what the plug-in has called, and `judge` gives the verdict
// on the document by the reliability sweep's rules.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "DocumentEditor.h"
#include "FrameDocuments.h"
#include "ProgramTestSupport.h"
#include "model/DocumentFile.h"

namespace host_program_test {
namespace {

// Runs short scripts through the host program and checks its exit status, output, errors and dumps
// for fault injection, call counting and the verdict on a document. Documents come about in two
// ways: a script draws with the plug-in's tool, or a DocumentEditor builds a broken one that is
// saved and then opened by a script. Each run has its own temporary folder, so cases share no
// files. A drag refused through an injected fault leaves the status at 0, while a wrongly written
// fault command ends the run with 2.
size_t FrameCount(const nlohmann::json& dump) { return dump["frames"].size(); }

std::vector<size_t> FrameCounts(const ProgramResult& result) {
    std::vector<size_t> counts;
    for (const nlohmann::json& dump : result.dumps) counts.push_back(FrameCount(dump));
    return counts;
}

TEST(FaultCommands, FailTheNamedFunctionOnceOrFromThenOnUntilCleared) {
    // Pairing the drag with a dump makes the number of drags in a script equal the length of
    // `frames`.
    const std::string drag = "drag 0 100 50 40\ndump\n";
    struct Case {
        const char* what;
        std::string script;
        std::vector<size_t> frames;  // after each drag
        size_t refused;              // drags the plug-in answered with an error
    };
    // With `next`, the first drag is refused and 0 frames are dumped, then the second succeeds and
    // 1 is. With `always`, both drags leave 0, and the one after `fault clear` leaves 1.
    const Case cases[] = {
        {"no fault", drag + drag, {1, 2}, 0},
        {"the next call", "fault \"AI Art Suite/SetArtName\" next\n" + drag + drag, {0, 1}, 1},
        {"every call until cleared",
         "fault \"AI Art Suite/SetArtName\" always\n" + drag + drag + "fault clear\n" + drag,
         {0, 0, 1},
         2},
        {"another function's fault leaves this one alone",
         "fault \"AI Art Suite/NoSuchFunction\" always\n" + drag,
         {1},
         0},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        auto result = RunScriptText("new\ntool\n" + c.script + "judge\n", folder);
        // A refused drag goes to the error output without stopping the script; otherwise the later
        // drags and `judge` would not run.
        EXPECT_EQ(result.status, 0) << c.what << ": " << result.err;
        EXPECT_EQ(FrameCounts(result), c.frames) << c.what;
        size_t refused = 0;
        // Stepping one character past a match keeps find from returning the same match again; npos
        // ends the loop before that step.
        for (size_t at = 0;
             (at = result.err.find("drag: the plug-in answered", at)) != std::string::npos; ++at)
            ++refused;
        EXPECT_EQ(refused, c.refused) << c.what << ": " << result.err;
        // A refused build leaves nothing half made.
        EXPECT_NE(result.out.find("judge: sound\n"), std::string::npos) << c.what << result.out;
    }
}

// "  SUITE/FUNCTION  COUNT" lines of `calls`, and the total of its header.
struct CallsListing {
    int64_t total = -1;
    // Kept in printed order, because the map sorts its keys and could not show whether the listing
    // itself was sorted.
    std::vector<std::string> names;
    std::map<std::string, int64_t> counts;
};

// A header line opens a new listing and the indented lines after it belong to that one; indented
// lines before the first header are skipped.
std::vector<CallsListing> Listings(const std::string& out) {
    std::vector<CallsListing> listings;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("host calls: ")) {
            listings.emplace_back();
            // The header's prefix is 12 characters long, and stoll ignores whatever follows the
            // number.
            listings.back().total = std::stoll(line.substr(12));
        } else if (line.starts_with("  ") && !listings.empty()) {
            // Suite names hold single spaces, so the last double space marks the end of the name:
            // in "  AI Art Suite/NewArt  5" the gap is at 21, the name is the 19 characters from
            // 2, and the count starts at 23.
            const size_t gap = line.rfind("  ");
            const std::string name = line.substr(2, gap - 2);
            listings.back().names.push_back(name);
            listings.back().counts[name] = std::stoll(line.substr(gap + 2));
        }
    }
    return listings;
}

TEST(FaultCommands, CallsListsEveryFunctionCalledWithItsCount) {
    TemporaryFolder folder;
    auto result = RunScriptText(
        "new\ntool\ncalls\ndrag 0 100 50 40\ncalls\nfault \"AI Art Suite/NewArt\" next\n"
        "drag 100 100 150 40\ncalls\n",
        folder);
    ASSERT_EQ(result.status, 0) << result.err;
    // Not const, since operator[] below adds a 0 for a function that a listing lacks, which lets
    // the comparisons work for one not called yet.
    std::vector<CallsListing> listings = Listings(result.out);
    ASSERT_EQ(listings.size(), 3u) << result.out;
    for (const CallsListing& listing : listings) {
        int64_t sum = 0;
        // A name listed twice would overwrite its count in the map, so the sum would also miss the
        // total then.
        for (const auto& [name, count] : listing.counts) sum += count;
        EXPECT_EQ(sum, listing.total) << "every call is some function's";
        EXPECT_TRUE(std::is_sorted(listing.names.begin(), listing.names.end()));
    }
    const std::string newArt = "AI Art Suite/NewArt";
    EXPECT_GT(listings[1].counts[newArt], listings[0].counts[newArt]) << "a drag draws";
    EXPECT_GT(listings[1].total, listings[0].total);
    EXPECT_NE(result.out.find("1 failed on purpose"), std::string::npos) << result.out;
    // Looked up in the first listing, taken before any drag.
    EXPECT_GT(listings[0].counts["PlugPlugOwl/PlugPlugAddEventListener"], 0)
        << "the bridge's functions are host calls too";
}

// Documents broken as a faulty plug-in could leave them, opened and judged.
TEST(FaultCommands, JudgeNamesEachBrokenRule) {
    using host::model::Rect;
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing and must work through these
        // two arguments.
        void (*make)(host::DocumentEditor& edit, host::model::LayerId frames);
        int32_t counter;
        std::vector<std::string> problems;  // each a part of one line, in order
    };
    const Case cases[] = {
        {"sound",
         [](host::DocumentEditor& edit, host::model::LayerId frames) {
             AddFrame(edit, frames, Rect{0, 100, 50, 40}, "1");
             AddFrame(edit, frames, Rect{100, 100, 150, 40}, "2");
         },
         3,
         {}},
        {"an ID handed out twice",
         [](host::DocumentEditor& edit, host::model::LayerId frames) {
             // The counter 3 is still above 2, so only the rule on shared IDs is broken and one
             // problem is expected.
             AddFrame(edit, frames, Rect{0, 100, 50, 40}, "2");
             AddFrame(edit, frames, Rect{100, 100, 150, 40}, "2");
         },
         3,
         {"2 frames share the ID \"2\""}},
        {"the counter not above an ID",
         [](host::DocumentEditor& edit, host::model::LayerId frames) {
             AddFrame(edit, frames, Rect{0, 100, 50, 40}, "1");
             AddFrame(edit, frames, Rect{100, 100, 150, 40}, "5");
         },
         3,
         {"the counter 3 is not above the frame ID 5"}},
        {"a stray art on the frame layer",
         [](host::DocumentEditor& edit, host::model::LayerId frames) {
             // The frame itself is whole and the counter 2 is above its ID, which leaves the bare
             // rectangle as the only problem.
             AddFrame(edit, frames, Rect{0, 100, 50, 40}, "1");
             edit.AddRectangle(Rect{10, 90, 20, 80}, edit.LayerGroup(frames));
         },
         2,
         {"the frame layer holds an art without a frame ID"}},
        {"a half-built frame",
         [](host::DocumentEditor& edit, host::model::LayerId frames) {
             // This group gets its point, its rectangle and an ID, but neither diagonal nor a
             // label. One problem is expected all the same: the judge names the first missing
             // piece.
             const host::model::ArtId group = edit.AddGroup(edit.LayerGroup(frames));
             edit.AddAtBack(true);
             edit.AddPath({{0, 100}}, true, group);
             edit.AddRectangle(Rect{0, 100, 50, 40}, group);
             edit.AddAtBack(false);
             edit.SetEntry(group, "kZORLAT_IDStr", std::string("1"));
         },
         2,
         {"frame \"1\" [path 1, path 4] lacks its first diagonal"}},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        host::model::Document document;
        host::DocumentEditor edit(document);
        // The title matters: it is that of the layer the plug-in's tool draws its frames on.
        c.make(edit, edit.AddLayer(u"Zorlat DO NOT MODIFY"));
        edit.SetDocumentEntry("kZorlat_DKNextMOID", c.counter);
        const std::filesystem::path file = folder / "judged.zdoc";
        ASSERT_TRUE(host::model::SaveDocument(document, file).ok());
        auto result = RunScriptText("open " + ScriptPath(file) + "\njudge\n", folder);
        EXPECT_EQ(result.status, 0) << c.what << ": " << result.err;
        std::istringstream lines(result.out);
        std::string verdict;
        // The verdict must be the first line printed, so `open` may write nothing to the output
        // before it.
        std::getline(lines, verdict);
        if (c.problems.empty()) {
            EXPECT_EQ(verdict, "judge: sound") << c.what << ":\n" << result.out;
            continue;
        }
        EXPECT_EQ(verdict, "judge: " + std::to_string(c.problems.size()) +
                               (c.problems.size() == 1 ? " problem:" : " problems:"))
            << c.what << ":\n"
            << result.out;
        // Reading goes on from the line after the verdict, one line per problem. If lines run out,
        // `line` stays empty and the check fails.
        for (const std::string& problem : c.problems) {
            std::string line;
            std::getline(lines, line);
            EXPECT_NE(line.find(problem), std::string::npos) << c.what << ": " << line;
        }
    }
}

// The counterpart of "an ID handed out twice": there a file opened with two equal IDs has a
// problem, while here the equal IDs come from panel commands in the judged session and the verdict
// must stay sound.
TEST(FaultCommands, AnIdTheUserTypedTwiceIsNoFault) {
    TemporaryFolder folder;
    auto result = RunScriptText(
        "new\nopen-panel\ntool\ndrag 0 100 50 40\ndrag 100 100 150 40\n"
        "panel select 0\npanel update 0 7 100 100 50 60\npanel select 1\n"
        "panel update 1 7 0 100 50 60\ndump\njudge\n",
        folder);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 1u);
    // Shows that both frames really carry the same ID, without which a sound verdict would prove
    // nothing.
    EXPECT_EQ(result.dumps[0]["frames"][0]["id"], "7");
    EXPECT_EQ(result.dumps[0]["frames"][1]["id"], "7");
    EXPECT_NE(result.out.find("judge: sound\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("outstanding: "), std::string::npos) << result.out;
}

TEST(FaultCommands, WrongFaultCommandsStopTheScript) {
    struct Case {
        std::string line;
        std::string message;
    };
    // The name is quoted because suite names contain spaces. A missing slash and an empty function
    // name after the slash give the same message.
    const Case cases[] = {
        {"fault NewArt next", "is not SUITE/FUNCTION"},
        {"fault \"AI Art Suite/\" next", "is not SUITE/FUNCTION"},
        {"fault \"AI Art Suite/NewArt\" sometimes", "'sometimes' is not next or always"},
        {"fault \"AI Art Suite/NewArt\" next TOOLONG", "is not a code of four characters"},
        {"fault \"AI Art Suite/NewArt\"", "usage: fault"},
        {"fault clear now", "usage: fault clear"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        auto result = RunScriptText("new\n" + c.line + "\n", folder);
        EXPECT_EQ(result.status, 2) << c.line;
        EXPECT_NE(result.err.find("-:2: fault: "), std::string::npos) << c.line << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.line << ": " << result.err;
    }
}

}  // namespace
}  // namespace host_program_test
