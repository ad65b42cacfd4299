// The link manager: the option link that every rule and save object is
// attached to.
#pragma once

// Opaque to its holders; the bookkeeping core accepts it and needs nothing of it.
class ClOptLink {
public:
    ClOptLink() = default;
    ClOptLink(const ClOptLink&) = delete;
    ClOptLink& operator=(const ClOptLink&) = delete;
};

// Process-wide, made on first use; Inst() after Release() makes it anew. The
// option link is never null and stays the same object for the whole process,
// so a rule that keeps it across a Release() still holds a valid pointer.
class ClLinkMgr {
public:
    static ClLinkMgr* Inst();
    static void Release();

    static ClOptLink* GetOptLink();

private:
    ClLinkMgr() = default;
};
