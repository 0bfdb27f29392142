#pragma once

#include <QString>

// The maker's web address that the welcome window and the about box show and
// open: setting `makerurl`, the project's own address when it is absent or
// empty.
QString makerAddress();
