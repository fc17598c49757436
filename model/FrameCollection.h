// The current document's frames in memory, the document dictionary that numbers new frames,
// and the frame layer that receives them. Rebuilt from the document on every change; positions
// in `frames` are the panel's item indices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AITypes.h"
#include "HostRefs.h"
#include "LayoutFrame.h"

class FrameCollection {
  public:
    // Finds the frame layer, points FrameInsertionArt at its art group (null without a layer)
    // and opens the document dictionary. Host failures leave it as far as it got.
    static std::unique_ptr<FrameCollection> Open();
    ~FrameCollection();

    // Deletes the records and releases the dictionary; art and layers are not touched.
    void Close();
    // The document counter's value, which is advanced by one; 1 without a counter or dictionary.
    int32_t NextFrameId();
    // Creates the frame layer when there is none, then appends the record. Gives the record as
    // now held, or null when it could not be appended, in which case it is deleted.
    LayoutFrame* Add(std::unique_ptr<LayoutFrame> frame);

    // Layer flags. Without a frame layer they do nothing and answer: hidden false, editable
    // true, visible true. Host failures are dropped and the state read so far is answered.
    // Gives whether the layer was hidden before.
    bool SetLayerHidden(bool hidden);
    // Gives whether the layer was editable before.
    bool SetLayerEditable(bool editable);
    // Sets printed, then template, to flag.
    void SetLayerTemplate(bool flag);
    bool IsLayerVisible() const;

    // The front-most top-level layer titled exactly "Zorlat DO NOT MODIFY", or null.
    void FindFrameLayer();
    // Creates the frame layer above all layers, printed and a template, unless the document is
    // in isolation mode (or the host cannot tell) or already has one. Throws only when out of
    // memory.
    void EnsureFrameLayer();

    FrameCollection() = default;
    FrameCollection(const FrameCollection&) = delete;
    FrameCollection& operator=(const FrameCollection&) = delete;

    std::vector<std::unique_ptr<LayoutFrame>> frames;
    zorlat::DictionaryRef documentDictionary;
    AILayerHandle frameLayer = nullptr;
};

// Points the host's insertion point at the first art of the first top-level layer that is not
// the frame layer, so the user's new art stays out of it. Throws ai::Error when there is none.
void ResetInsertionPoint();
// Whether any selected art carries a frame ID. Throws ai::Error when the query's result
// cannot be given back.
bool SelectionHasFrame();
