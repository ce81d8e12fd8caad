// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address_without_password.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

TEST(AddressWithoutPassword, DropsThePasswordOfALoginAndNothingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://user:secret@host/p<1..3>.jpg", "http://user@host/p<1..3>.jpg"},
        {"https://user:secret@host:8443/a.jpg", "https://user@host:8443/a.jpg"},
        {"http://user:secret@host", "http://user@host"},
        {"http://user:@host/a.jpg", "http://user@host/a.jpg"},
        {"http://:secret@host/a.jpg", "http://host/a.jpg"},
        // The login ends at the host's last "@": a password may hold one.
        {"http://user:se@cr:et@host/a.jpg", "http://user@host/a.jpg"},
        {"http://me%40mail.org:secret@host/", "http://me%40mail.org@host/"},
        // Backslashes are fetched as "/", so they end the host here too.
        {"http:\\\\user:secret@host\\p.jpg", "http:\\\\user@host\\p.jpg"},
        // No password to drop.
        {"http://user@host/a.jpg", "http://user@host/a.jpg"},
        {"http://host:8080/a.jpg", "http://host:8080/a.jpg"},
        {"http://host/a:b@c.jpg", "http://host/a:b@c.jpg"},
        {"http://host?q=a:b@c", "http://host?q=a:b@c"},
        {"http://host#a:b@c", "http://host#a:b@c"},
        // Text without "://" is a local file's path, not an address.
        {"user:secret@www.x.org/a.jpg", "user:secret@www.x.org/a.jpg"},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(AddressWithoutPassword(typed), kept) << typed;
}

} // namespace
} // namespace sorvane
