#pragma once

// The console's global data and general services. Its preferences are in Preferences.h.

#include <ctime>
#include <span>

#include "DT/platform/Api.h"
#include "DT/platform/Messages.h"
#include "DT/platform/NetLink.h"
#include "DT/platform/Preferences.h"
#include "DT/platform/ServerType.h"
#include "framework/String.h"
#include "framework/Win32.h"

class CDataExchange;
class CWnd;

// What the whole console shares.
class HOST_API CKSData {
public:
    static constexpr DWORD kBrowseExchangeDocuments = 2;

    // Reads the stored settings again.
    void Initialize();

    const char* GetHelpFile() const;
    // The library of templates, strings and art; null until it is loaded.
    HINSTANCE GetResourceModule() const { return m_resourceModule; }
    void SetResourceModule(HINSTANCE module) { m_resourceModule = module; }
    CString GetCurrentUser() const;
    CNetLink& GetNetLink() { return m_netLink; }
    HFONT GetDialogFont() const;
    HFONT GetBoldDialogFont() const;
    // The version has the major number in bits 8 to 15 and the minor in bits 0 to 7. FALSE leaves all three 0.
    BOOL KSDataGetSystemInfoX(const char* server, DWORD* osCode, DWORD* version, DWORD* extra) const;

    DWORD m_styleFlag = 0;  // with a level below 11, property pages take the old style
    WORD m_styleLevel = 11;
    DWORD m_browseMode = 0;
    DWORD m_autoStartEngines = 1;
    DWORD m_htmlViewAvailable = 1;  // 0 disables the command that shows the property page alone
    DWORD m_innerPanes = 1;         // the info pane is split into a list and a property page
    DWORD m_offlineAttribute = 1;   // 1 lets filters test the offline attribute

private:
    HINSTANCE m_resourceModule = nullptr;
    CNetLink m_netLink;
};

class HOST_API CKSUtil {
public:
    // Local date and time in the user's format; returns the buffer.
    char* DateTimeToString(std::time_t time, std::span<char> buffer) const;
    void DlgBoxCenter(CWnd* dialog) const;
};

extern HOST_API CKSData KSData;
extern HOST_API CKSUtil KSUtil;

// Refuses a text longer than `maxChars` with a message, and limits the edit exchanged last.
HOST_API void KSDDV_MaxChars(CDataExchange* exchange, const CString& text, int maxChars);

// The debug log. Callers write to it only while ksIsJQDebug() is on.
HOST_API BOOL ksIsJQDebug();
HOST_API void _ksLogMessage(const char* text);
HOST_API void _ksLogMessageF(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

// The server of the manager window that holds or owns `window`; for any other window, and for null, that of the
// active manager window, or else the preferred server.
HOST_API CString ksGetMDIChildHost(const CWnd* window);
HOST_API ServerType ksGetMDIChildHostType(const CWnd* window);
// The server on which new windows start.
HOST_API CString ksGetPreferedHost();
HOST_API ServerType ksGetPreferedHostType();
HOST_API void ksSetPreferedHost(const char* server);
HOST_API CString ksGetLocalHost();

// The account under which jobs run on a server. The texts are empty, and the result FALSE, when there is none.
constexpr int kAccountKindNetWare = 1;
constexpr int kAccountSubKindNetWare = 4;
constexpr int kAccountKindDomain = 3;
constexpr int kAccountSubKindDomain = 0;
HOST_API CString ksGetDomainName2(const char* server);
// `name` is a domain or a server.
HOST_API BOOL ksGetServerSecurity3(int kind, int subKind, const char* name, CString& user, CString& domain,
                                   CString& password);
HOST_API BOOL ksGetServerSecurity(const char* server, CString& user, CString& domain, CString& password);
HOST_API BOOL ksGetServerSecurity2(const char* server, CString& user, CString& domain, CString& password);

constexpr DWORD kAccessSubmitJobs = 0x1301BF;
// FALSE when the access is refused; the console has then told the user.
HOST_API BOOL ksCheckRights(const char* server, DWORD access, DWORD osCode);

// The separately installed products that the module asks about.
enum class Product { ImageOption = 33, AddOn = 48, Trv = 52, EnterpriseOption = 104 };
HOST_API BOOL ksIsProductInstalled(const char* machine, Product product);
HOST_API BOOL ksGetVarnholtProductInfo(const char* server, Product product, void* record);

// The addresses that the console remembers for its machines. Names are compared without case.
enum class NodeAddressKind { Spx = 1, Ip = 2 };
HOST_API BOOL ksLookUpNodeAddress(const char* node, NodeAddressKind kind, CString& address);
HOST_API BOOL ksUpdateNodeAddress(const char* node, NodeAddressKind kind, const char* address);

enum class JobErrorKind { Submit = 1, Replace = 2, Save = 3 };
HOST_API void ksQueueJobErrorMsgBox(JobErrorKind kind, int error);
