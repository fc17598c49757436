// Small helpers shared by the document-model tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utf.h"
#include "model/Document.h"

namespace host::model::testing {

inline std::u16string U(const char* utf8) { return *Utf8ToUtf16(utf8); }
inline std::string Narrow(std::u16string_view text) { return Utf16ToUtf8(text); }

// Creation that must succeed, named so that the tree reads back in failure messages.
inline ArtId Make(Document& doc, ArtKind kind, Placement placement, ArtId reference,
                  const char* name = "") {
    Result<ArtId> art = doc.NewArt(kind, placement, reference);
    EXPECT_TRUE(art.ok()) << StatusName(art.status());
    if (!art.ok()) return ArtId{};
    if (*name) {
        EXPECT_EQ(doc.SetArtName(art.value(), U(name)), Status::kOk);
    }
    return art.value();
}

inline ArtId MakeInside(Document& doc, ArtKind kind, ArtId container, const char* name = "") {
    return Make(doc, kind, Placement::kInsideOnBottom, container, name);
}

inline ArtId LayerGroup(const Document& doc, LayerId layer) {
    return doc.FindLayer(layer)->group()->id();
}

// The names of a container's children, in child order, joined by spaces.
inline std::string ChildNames(const Document& doc, ArtId container) {
    std::string names;
    for (const Art* a = doc.FindArt(container)->firstChild(); a; a = a->nextSibling()) {
        if (!names.empty()) names += ' ';
        names += Narrow(a->name());
    }
    return names;
}

inline std::string Joined(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined.push_back(' ');
        joined.append(word);
    }
    return joined;
}

// The same walking backwards, to prove the previous links agree with the next links.
inline std::string ChildNamesBackwards(const Document& doc, ArtId container) {
    std::vector<std::string> names;
    for (const Art* a = doc.FindArt(container)->lastChild(); a; a = a->previousSibling())
        names.insert(names.begin(), Narrow(a->name()));
    return Joined(names);
}

inline std::string Names(const Document& doc, const std::vector<ArtId>& arts) {
    std::string names;
    for (ArtId id : arts) {
        if (!names.empty()) names += ' ';
        names += Narrow(doc.FindArt(id)->name());
    }
    return names;
}

}  // namespace host::model::testing
