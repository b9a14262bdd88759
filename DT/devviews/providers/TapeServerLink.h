#pragma once

#include <functional>
#include <mutex>

#include "DT/devviews/providers/TapeReads.h"
#include "DT/platform/ServerType.h"
#include "framework/CriticalSection.h"

class CDMMedia;

// A provider's connection to its tape server. It also remembers what a build could not read, so that a refresh can
// tell when building again would give more.
class CTapeServerLink {
public:
    // keyText: the server's name, a blank and its type; anything after a second blank is not looked at.
    explicit CTapeServerLink(const CString& keyText);
    CTapeServerLink(const CTapeServerLink&) = delete;
    CTapeServerLink& operator=(const CTapeServerLink&) = delete;
    ~CTapeServerLink() { DestroyTsiHandle(); }

    const CString& Server() const { return m_server; }
    ServerType Type() const { return m_type; }
    // Null while there is none. Other threads than the GUI's must hold LockHandle for as long as they use it.
    TSIHANDLE* Handle() const { return m_handle; }
    [[nodiscard]] std::unique_lock<CCriticalSection> LockHandle() const { return std::unique_lock(m_handleLock); }

    // Gives back the present handle first, and forgets the gaps of the last build.
    bool CreateTsiHandle();
    void DestroyTsiHandle();
    void Adopt(TSIHANDLE* handle);

    // One of the reads of TapeReads.h on behalf of a build.
    template <class Record, class... Parameters>
    TapeAnswer<Record> Need(TapeAnswer<Record> (*read)(TSIHANDLE, Parameters...),
                            std::type_identity_t<Parameters>... arguments) {
        TapeAnswer<Record> answer = read(*m_handle, arguments...);
        if (!answer.IsSound()) AddGap([=](TSIHANDLE handle) { return read(handle, arguments...).IsSound(); });
        return answer;
    }
    void AddGap(std::function<bool(TSIHANDLE)> canBeFilled) { m_gaps.push_back(std::move(canBeFilled)); }
    bool CanFillGap() const;

    // Gives the media their catalog records with one request. Entries may be null.
    void FetchMediaHistory(std::span<CDMMedia* const> media);

private:
    CString m_server;
    ServerType m_type = ServerType::Windows;
    mutable CCriticalSection m_handleLock;
    TSIHANDLE* m_handle = nullptr;
    std::vector<std::function<bool(TSIHANDLE)>> m_gaps;
    bool m_historyMissing = false;
};
