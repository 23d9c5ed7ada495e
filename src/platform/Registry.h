// The registry calls the client makes, in place of the Win32 registry: keys of
// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER live as sections of one INI file,
// "registry.ini" in the user's config folder (platform::UserConfigDir), named
// "<root>\<path>" and matched without regard to case. REG_SZ values are kept in quotes and
// REG_DWORD values as "dword:xxxxxxxx". Where it differs: only these two roots and two value
// types exist; the key HKEY_LOCAL_MACHINE "HARDWARE\DESCRIPTION\System\CentralProcessor\0" is
// read-only and answers "~MHz", "ProcessorNameString" and "VendorIdentifier" from the host's
// processor facts; access rights are accepted and not enforced; a REG_SZ value holding a line
// break is refused.
#pragma once

#include <cstdint>

#include "platform/Types.h"

using REGSAM = DWORD;
using LSTATUS = LONG;

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Each answers a Win32 error number (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_MORE_DATA...).
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, HKEY* result);
// The class, options and security attributes are ignored.
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                        void* securityAttributes, HKEY* result, DWORD* disposition);
// REG_SZ takes the text up to its first zero within size bytes; REG_DWORD takes 4 bytes.
LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With data null only the size (REG_SZ: including the zero) is reported; a buffer too small
// answers ERROR_MORE_DATA with the size needed.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LSTATUS RegCloseKey(HKEY key);
