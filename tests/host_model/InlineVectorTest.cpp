/*
 * Tests a vector that keeps its first few elements inside itself and moves to the heap when they
 * no longer fit. Its elements count how many of them are alive, so a lost or doubled one shows as
 * a wrong count. A table of changes is run from several starting sizes, and each result is
 * compared with the same change made on a plain vector of strings. Further tests cover copies, a
 * copy that throws, storage kept after clearing, and comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/InlineVector.h"

namespace host::model {
namespace {

// Every element made is destroyed exactly once, whichever storage it passed through; the text
// is long enough to live on the heap, so that a lost or doubled element shows under ASan too.
struct Tracked {
    // Each constructor that completes adds one and the destructor takes one off. Assignments leave
    // the count alone, since they make no object.
    static inline int live = 0;
    std::string text;
    explicit Tracked(std::string t = "a text longer than the short-string buffer")
        : text(std::move(t)) {
        ++live;
    }
    static inline int copiesBeforeFailure = -1;  // -1: copies never fail
    Tracked(const Tracked& other) : text(other.text) {
        // Thrown before the count goes up: no destructor runs for an object whose constructor
        // threw, so counting it would leave the total one too high.
        if (copiesBeforeFailure == 0) throw std::runtime_error("copy refused");
        // Counts down the copies still allowed: from 2, two copies succeed and the third throws.
        // At -1 neither test applies, and the value stays as it is.
        if (copiesBeforeFailure > 0) --copiesBeforeFailure;
        ++live;
    }
    // The source of a move stays alive, with its text gone, until its own destructor runs, so both
    // objects are counted.
    Tracked(Tracked&& other) noexcept : text(std::move(other.text)) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) noexcept = default;
    ~Tracked() { --live; }
    friend bool operator==(const Tracked&, const Tracked&) = default;
};

using Small = InlineVector<Tracked, 2>;

Small Of(std::initializer_list<const char*> texts) {
    Small v;
    for (const char* t : texts) v.emplace_back(t);
    return v;
}

using Texts = std::vector<std::string>;

Texts TextsOf(const Small& v) {
    Texts texts;
    for (const Tracked& t : v) texts.push_back(t.text);
    return texts;
}

// One row of the table: a change to the vector under test, and the same change made on plain
// strings, which gives the expected content.
struct Case {
    const char* name;
    std::function<void(Small&)> change;
    std::function<Texts(Texts)> expected;  // from the texts before the change
};

// Each change starts from one element, two (the inline places) and three (on the heap); more
// than two elements must be on the heap, and two or fewer made inline stay there.
TEST(InlineVector, ChangesKeepTheElementsInOrderWhicheverStorageTheyEndIn) {
    const Case cases[] = {
        {"push one more", [](Small& v) { v.push_back(Tracked("x")); },
         [](Texts t) {
             t.push_back("x");
             return t;
         }},
        {"push a copy of its own element", [](Small& v) { v.push_back(v.front()); },
         [](Texts t) {
             // From two elements this push has to leave the inline places while its argument still
             // refers to one of them, so the new element must be made before the old one is moved
             // away or destroyed.
             t.push_back(t.front());
             return t;
         }},
        {"resize to four", [](Small& v) { v.resize(4); },
         [](Texts t) {
             // The places added by a resize hold default-made elements, so they are expected to
             // carry the default text.
             t.resize(4, Tracked().text);
             return t;
         }},
        {"resize to one", [](Small& v) { v.resize(1); }, [](const Texts&) { return Texts{"1"}; }},
        {"erase the first", [](Small& v) { v.erase(v.begin()); },
         [](const Texts& t) { return Texts(t.begin() + 1, t.end()); }},
        {"copy assigned from two",
         [](Small& v) {
             const Small other = Of({"p", "q"});
             v = other;
         },
         [](const Texts&) {
             return Texts{"p", "q"};
         }},
        {"move assigned from three",
         [](Small& v) {
             Small other = Of({"p", "q", "r"});
             v = std::move(other);
             EXPECT_TRUE(other.empty());
             other.emplace_back("s");  // a moved-from vector is usable again
             EXPECT_EQ(TextsOf(other), Texts{"s"});
         },
         [](const Texts&) {
             return Texts{"p", "q", "r"};
         }},
        {"moved out and back",
         [](Small& v) {
             // Takes the elements through a move construction and a move assignment, from inline
             // places or from the heap depending on the starting size.
             Small moved(std::move(v));
             EXPECT_TRUE(v.empty());
             v = std::move(moved);
         },
         [](Texts t) { return t; }},
    };
    for (const Case& c : cases) {
        for (const Texts& start : {Texts{"1"}, Texts{"1", "2"}, Texts{"1", "2", "3"}}) {
            const std::string where =
                std::string(c.name) + ", from " + std::to_string(start.size()) + " elements";
            // Taken before the vector exists and compared after its block has ended, so the two
            // are equal only if everything made in between was destroyed.
            const int liveBefore = Tracked::live;
            {
                Small v;
                for (const std::string& t : start) v.emplace_back(t);
                c.change(v);
                const Texts expected = c.expected(start);
                EXPECT_EQ(TextsOf(v), expected) << where;
                EXPECT_GE(v.capacity(), v.size()) << where;
                if (expected.size() > 2) {
                    EXPECT_FALSE(v.isInline()) << where;
                }
                // A vector that began with three elements may stay on the heap after it shrinks,
                // so it is not checked. Erasing one of two must leave the other inline; erasing
                // one of three may leave two in either place.
                if (start.size() <= 2 && expected.size() <= 2) {
                    EXPECT_TRUE(v.isInline()) << where;
                }
            }
            EXPECT_EQ(Tracked::live, liveBefore) << where;
        }
    }
}

TEST(InlineVector, ACopyIsEqualAndIndependentOfItsSource) {
    // One element, a full set of inline places, and one more than fits there.
    for (const std::initializer_list<const char*> texts :
         {std::initializer_list<const char*>{"a"}, {"a", "b"}, {"a", "b", "c"}}) {
        const Small source = Of(texts);
        Small copy(source);
        EXPECT_EQ(copy, source) << texts.size();
        EXPECT_NE(copy.data(), source.data()) << texts.size();
        // If the two shared storage, this would change the source as well.
        copy.front().text = "changed";
        EXPECT_EQ(source.front().text, "a") << texts.size();
        EXPECT_FALSE(copy == source) << texts.size();
    }
}

TEST(InlineVector, ACopyThatFailsHalfWayLeavesNoElementBehind) {
    // The source has four elements, so the copy fails at its first, second or third one, with 0, 1
    // or 2 elements already made that must be destroyed again.
    for (int copied = 0; copied < 3; ++copied) {
        const Small source = Of({"a", "b", "c", "d"});
        const int liveBefore = Tracked::live;
        Tracked::copiesBeforeFailure = copied;
        EXPECT_THROW(Small{source}, std::runtime_error) << copied;
        // The counter is shared by all elements, so it is reset at once; otherwise later copies
        // would throw too.
        Tracked::copiesBeforeFailure = -1;
        EXPECT_EQ(Tracked::live, liveBefore) << copied;
    }
}

TEST(InlineVector, ClearingKeepsTheHeapStorageForTheNextFill) {
    Small v = Of({"1", "2", "3"});
    // Kept only to compare addresses: after clear() there is no element behind it to read.
    const Tracked* storage = v.data();
    const size_t capacity = v.capacity();
    v.clear();
    EXPECT_TRUE(v.empty());
    for (const char* t : {"4", "5", "6"}) v.emplace_back(t);
    EXPECT_EQ(v.data(), storage);
    EXPECT_EQ(v.capacity(), capacity);
}

TEST(InlineVector, ComparesWithAStandardVectorElementByElement) {
    const InlineVector<int, 4> v{1, 2, 3};
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
    // The shorter vector equals the start of v, so comparing only the common elements would
    // wrongly find them equal.
    EXPECT_FALSE(v == (std::vector<int>{1, 2}));
    EXPECT_FALSE(v == (std::vector<int>{1, 2, 4}));
}

}  // namespace
}  // namespace host::model
