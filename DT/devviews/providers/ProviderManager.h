// How a view reaches a provider.
#pragma once

#include "DT/devviews/providers/InterfacePtr.h"
#include "DT/devviews/providers/ProviderInterfaces.h"

// The one manager of the process; it counts no references. A sink advised to its IDTEventSource hears every provider.
IDTProviderManager* GetProviderManager();

// The provider of a key, built when nobody holds it yet; empty for a key of no provider's kind.
InterfacePtr<IDTObjectProvider> OpenProvider(const DMObjectKey& key);

// The same, with the node of path made current.
InterfacePtr<IDTObjectProvider> OpenProvider(const DMObjectKey& key, const CString& path);
