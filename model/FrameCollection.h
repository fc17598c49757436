// The current document's frames in memory, the document dictionary that numbers new frames,
// and the frame layer that receives them. Rebuilt from the document on every change; positions
// in Frames() are the panel's item indices.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "AITypes.h"
#include "hostcall/HostRefs.h"
#include "model/FrameScan.h"
#include "model/HandleSet.h"
#include "model/LayoutFrame.h"

class FrameCollection {
  public:
    // Whoever shows a rebuild's records (the panel's list), told of each as it is held.
    class RebuildWatcher {
      public:
        // The new collection is open and empty; the records that follow are its own.
        virtual void Opened(FrameCollection& collection) = 0;
        // frame is held at the end of collection's records, with the ID the scan has just read
        // from its group; the next record is added after this returns.
        virtual void Held(FrameCollection& collection, LayoutFrame& frame,
                          std::string_view frameId) = 0;

      protected:
        ~RebuildWatcher() = default;
    };
    // Replaces current (null before the first rebuild) by a collection opened on the current
    // document that holds a record for every art carrying a frame ID, in the host's art order,
    // and answers it. The old collection is closed and gone before the new one opens; its
    // blocks of records and of scan results serve the new one. A record the collection cannot
    // take is left out. When the host refuses the query the new collection stays empty. Throws
    // ai::Error when the scan cannot read an art's dictionary (the new collection then stays
    // empty) or, after every record was held, when the query's result cannot be given back;
    // what watcher throws ends the rebuild there.
    static FrameCollection& Rebuild(std::unique_ptr<FrameCollection>& current,
                                    RebuildWatcher& watcher);

    // Finds the frame layer, points FrameInsertionArt at its art group (null without a layer)
    // and opens the document dictionary. Host failures leave it as far as it got.
    static std::unique_ptr<FrameCollection> Open();
    ~FrameCollection();

    // Deletes the records and releases the dictionary; art and layers are not touched.
    void Close();
    // The document counter's value, which is advanced by one, so no number is handed out
    // twice. A counter entry that is not an integer, or below 1, is taken as one more than the
    // highest numeric frame ID of the document. A document without the counter (frames pasted
    // into a new document, a document written elsewhere) starts above its highest numeric frame
    // ID, or at the counter its other document dictionary holds when that is higher; a
    // document without frames starts at 1. Throws ai::Error, leaving the counter as it was,
    // when there is no document dictionary, the host cannot read or write the counter, or the
    // counter is at the top of its range (kNoFrameNumberLeftErr).
    int32_t NextFrameId();
    // For a creation that made nothing: when id is what the last NextFrameId handed out, the
    // counter goes back to id (or is removed again when the document had none). A host
    // failure is dropped; the number then stays used up, which never repeats an ID.
    void GiveBackFrameId(int32_t id) noexcept;
    // Creates the frame layer when there is none, then appends a copy of the record. Gives the
    // record as now held, valid until the next Add or Close, or null when it could not be
    // appended.
    LayoutFrame* Add(const LayoutFrame& frame);

    // Told of a new frame once its record is held, before the creation completes: what it
    // throws takes the creation back.
    using FrameAnnouncer = std::function<void(LayoutFrame&)>;
    // Makes a frame over rect (left, top, right, bottom; top above bottom), whole or not at
    // all: makes the frame layer when there is none (in isolation mode the frame goes into the
    // isolated group instead), opens the layer's lock and visibility, points FrameInsertionArt
    // at the layer's art group, numbers the frame from the document counter, builds it, appends
    // its record, announces it and selects it alone; the layer's lock and visibility are then
    // as before. On any failure the record, the art, the number and a layer this creation made
    // are taken back, the layer's state and the insertion point are as before, and the error is
    // thrown (ai::Error, or what the artwork's build throws). Gives the record as held, valid
    // until the next Add or Close.
    const LayoutFrame& CreateFrame(const AIRealRect& rect, const FrameAnnouncer& announce);

    // The records, in document order; positions are the panel's item indices.
    std::span<LayoutFrame> Frames() { return frames_; }
    std::span<const LayoutFrame> Frames() const { return frames_; }
    // The frame holding art as one of its six arts, or null.
    const LayoutFrame* FrameContaining(AIArtHandle art) const;
    // The frame layer, or null when the document has none.
    AILayerHandle FrameLayer() const { return frameLayer_; }
    // The document's dictionary, null when it could not be opened.
    AIDictionaryRef DocumentDictionary() const { return documentDictionary_.Get(); }

    // Layer flags. Without a frame layer they do nothing and answer: hidden false, editable
    // true, visible true. Host failures are dropped and the state read so far is answered.
    // Gives whether the layer was hidden before.
    bool SetLayerHidden(bool hidden);
    // Gives whether the layer was editable before.
    bool SetLayerEditable(bool editable);
    // Sets printed, then template, to flag.
    void SetLayerTemplate(bool flag);
    bool IsLayerVisible() const;
    // Unlock and show the layer for a change to it. Each answers whether it changed the flag:
    // only a flag that was read, differed and was set counts, so that whoever puts the layer
    // back restores nothing it did not change.
    bool UnlockLayer();
    bool ShowLayer();

    // The front-most top-level layer titled exactly "Zorlat DO NOT MODIFY", or null (also
    // when the host fails part way, which is remembered).
    void FindFrameLayer();
    // Creates the frame layer above all layers, printed and a template, unless the document is
    // in isolation mode (or the host cannot tell) or already has one. After a failed search it
    // searches again and makes none unless that search completes. A layer that cannot be
    // titled is deleted again. Throws only when out of memory.
    void EnsureFrameLayer();

    FrameCollection() = default;
    FrameCollection(const FrameCollection&) = delete;
    FrameCollection& operator=(const FrameCollection&) = delete;

  private:
    // Held by value: a rebuild makes one block for all its records, not one per frame.
    std::vector<LayoutFrame> frames_;
    // Where a rebuild's scan lists what it finds, empty between rebuilds: its block serves the
    // next one.
    std::vector<FoundFrame> found_;
    zorlat::DictionaryRef documentDictionary_;
    AILayerHandle frameLayer_ = nullptr;
    // The last number NextFrameId handed out, and whether the counter entry existed before.
    struct TakenNumber {
        int32_t id;
        bool counterExisted;
    };
    std::optional<TakenNumber> lastTaken_;
    // The last search for the frame layer failed part way.
    bool frameLayerUnknown_ = false;
};

// NextFrameId's code when the counter is at the top of its range: no new frame can be numbered.
inline constexpr AIErr kNoFrameNumberLeftErr = AI_FOURCC('N', 'U', 'M', '!');

// Points the host's insertion point at the first art of the first top-level layer that is not
// the frame layer, so the user's new art stays out of it. Throws ai::Error when there is none.
void ResetInsertionPoint();
// Whether any selected art carries a frame ID. Throws ai::Error when the query's result
// cannot be given back.
bool SelectionHasFrame();

// The document's selected art, asked of the host once for both questions of a notification:
// which frame is selected, and whether any selected art is a frame.
class SelectedArt {
  public:
    // Queries the selected art (paths and texts, and every group holding a selected one: the
    // state the host's selected bit of an art reads). False when the host refused.
    bool Query();
    // Whether the last query was answered (an empty selection is an answer).
    bool Known() const { return known_; }
    // Whether art is among the selected art.
    bool Contains(AIArtHandle art);
    // As SelectionHasFrame on this answer (false when unknown), then gives the block back.
    // Throws ai::Error when an ID cannot be read or the block cannot be given back.
    bool HasFrame();

  private:
    zorlat::MatchingArtList arts_;
    // The selected handles, made into a set on the first Contains.
    zorlat::HandleSet<AIArtHandle> set_;
    bool setMade_ = false;
    bool known_ = false;
};
