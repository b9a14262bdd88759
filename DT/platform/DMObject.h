// The device object model: the base of all objects, and the library's free functions.
#pragma once

#include "DT/platform/Api.h"
#include "DT/platform/DMProperty.h"
#include "DT/platform/ServerType.h"
#include "DT/platform/TapeServer.h"
#include "framework/CmdTarget.h"

#include <span>

class CMenu;
struct DMFilterStruct;

// The library's own descriptions of properties and pages.
enum class DMField;
enum class DMImage;
struct DMPageSection;

// The media kind of a drive or slot that holds nothing to read.
inline constexpr WORD kMediaKindNoData = 0x80;

// What the views tell of the selected media; beside each field, the property that fills it.
struct DMGenericTapeInfo {
    DWORD reserved = 0;
    WORD mediaKind = 0;           // IDS_DMPROP_MEDIA_KIND
    DWORD tapeFlags = 0;          // IDS_DMPROP_TAPE_FLAGS
    CString pool;                 // IDS_DMPROP_POOL
    LONG slot = -1;               // IDS_DMPROP_SLOT
    BOOL writeProtected = FALSE;  // IDS_DMPROP_WRITE_PROTECTED
    DWORD deviceIndex = 0;        // IDS_DMPROP_DEVICE_INDEX; 0 when a group is selected
};

enum class DMUpdate { StructureChanged, Changed, Unchanged };
enum class DMPageMode { Groups = 1, Devices = 2 };

// Answers of IsBusy.
inline constexpr WORD kObjectIdle = 0;
inline constexpr WORD kObjectWorking = 1;      // Animated; the state word counts its frames.
inline constexpr WORD kObjectUnavailable = 2;  // Drawn in grey.

// An adapter, device, slot, media or group. As a command target it adjusts the rows of a context menu.
class HOST_API CDMObject : public CCmdTarget {
public:
    CDMObject() = default;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    virtual CString GetFullName() const { return m_name; }
    // Stays the same across refreshes and rebuilds.
    virtual CString GetUniqueName() const { return m_name; }
    virtual WORD GetDevID() const { return 0; }
    // The class by which siblings are sorted.
    virtual DWORD GetTypeCode() const { return 0; }

    WORD GetImage() const { return static_cast<WORD>(GetIDBitmap()); }
    virtual DMImage GetIDBitmap() const;
    WORD GetState() const;
    virtual WORD IsBusy() const { return kObjectIdle; }
    BOOL IsStartBusy() const { return m_busy && !m_wasBusy; }
    BOOL IsEndBusy() const { return m_wasBusy && !m_busy; }
    virtual BOOL IsBackup2Disk() const { return FALSE; }
    virtual BOOL MatchCriteria(const DMFilterStruct* filter) const;

    void SetHostType(ServerType serverType) { m_hostType = serverType; }
    virtual void UpdateNASSharedStatus(TSIHANDLE* handle, ServerType serverType);
    DMUpdate UpdateData(TSIHANDLE* handle, const CString& server, ServerType serverType);

    // The property interface: each returns 0 when it has an answer.
    int GetProperty(const DMPropertyName& name, DMProperty* out) const;
    int GetColumnName(DWORD index, DMPropertyName* name) const;
    int EnumProperty(TSIHANDLE* handle, const CString& path, DWORD index, DMProperty* out, DMPageMode mode) const;

    // The operations may ask the operator, and so run a message loop.
    virtual BOOL Compare(TSIHANDLE* handle);
    virtual BOOL Format(TSIHANDLE* handle);
    virtual BOOL Erase(TSIHANDLE* handle);
    virtual BOOL Pool(TSIHANDLE* handle);
    virtual BOOL Copy(TSIHANDLE* handle);
    virtual BOOL Retension(TSIHANDLE* handle);
    virtual BOOL Compression(TSIHANDLE* handle);
    virtual BOOL Eject(TSIHANDLE* handle);
    virtual BOOL Load(TSIHANDLE* handle);
    virtual BOOL Import(TSIHANDLE* handle);
    virtual BOOL Inventory(TSIHANDLE* handle);
    virtual BOOL Mount(TSIHANDLE* handle);
    virtual BOOL Clean(TSIHANDLE* handle);
    virtual BOOL ReBuild(TSIHANDLE* handle);
    virtual BOOL TurnOnline(TSIHANDLE* handle);
    virtual BOOL TurnOffline(TSIHANDLE* handle);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

    // Inside the library: what a command on this object acts on, and the value of a field (empty for none).
    struct Target;
    virtual Target GetTarget() const;
    virtual DMVariant GetField(DMField field) const;

protected:
    virtual DMUpdate Update(TSIHANDLE* handle, const CString& server, ServerType serverType);
    virtual std::span<const DMField> GetColumns() const { return {}; }
    virtual std::span<const DMPageSection> GetPage() const;
    ServerType GetHostType() const { return m_hostType; }
    // Texts of a NetWare server are in the OEM code page.
    CString ForDisplay(const char* text) const;

private:
    CString m_name;
    ServerType m_hostType = ServerType::Windows;
    bool m_busy = false;
    bool m_wasBusy = false;
};

HOST_API BOOL dmGetChangerSupport(const char* server);
HOST_API BOOL dmGetRaidSupport(const char* server);
// The tape engine's clock for slot changes; 0 when it cannot be read.
HOST_API DWORD dmGetTETimeStamp(TSIHANDLE* handle, ServerType serverType, BOOL building);

// The interface counts slots from 0; the operator sees the numbers printed on the changer.
HOST_API int dmGetDMSlotNo(int tsiSlotNo, BYTE changerType);
HOST_API int dmGetTsiSlotNo(int slotNo, BYTE changerType);
HOST_API char dmGetOpticalSideName(int tsiSlotNo);
HOST_API int dmGetOpticalSlotNo(int tsiSlotNo, BYTE changerType);

HOST_API BOOL dmIsTapeShowable(DWORD tapeFlags);
HOST_API BOOL dmIsTapeBlank(DWORD tapeFlags);
HOST_API CString dmGetRandomID(DWORD tapeFlags, DWORD randomId);
HOST_API CString dmGetSequenceID(DWORD tapeFlags, DWORD sequence);

// Removes the commands for hardware that the server does not support. server may be null.
HOST_API void dmUpdateMenu(CMenu* menu, const char* server);
HOST_API void dmGrpConfig(TSIHANDLE* handle);
