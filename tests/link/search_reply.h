/*
 * Builds search reply payloads for the network tests from a SearchReplySpec whose defaults
 * describe one well-formed device. The layout is status, type, a two-byte little-endian length,
 * then the rest: a bar-code length byte, the bar code, MAC (6), IP (4), mask (4), gateway (4),
 * port low byte then high byte, and spare. lengthField and cutTail let a test make the declared
 * length lie or end the payload early.
 */
#pragma once

// Search reply payloads for the network tests.

#include "model/types.h"

#include <algorithm>
#include <optional>
#include <string>

struct SearchReplySpec
{
    std::string barCode = "ABCDEFGHIJKLMNOP";
    Byte mac[6] = {0x00, 0xFF, 0xFE, 0x1A, 0x2B, 0x3C};
    Byte ip[4] = {192, 168, 0, 50};
    Byte mask[4] = {255, 255, 255, 0};
    Byte gateway[4] = {192, 168, 0, 1};
    Word port = 5008;
    Byte spare = 0;
    Byte status = 0;
    Byte type = 3;
    // With the default 16-character bar code, the rest is 1+16+6+4+4+4+2+1 = 38 bytes, and the
    // whole payload is 42.
    std::optional<int> lengthField; // default: the true length of the rest
    // Must not exceed the payload's size, since it is subtracted from that unsigned size.
    int cutTail = 0;                // bytes taken off the end
};

inline TAnsiCharArray searchReplyPayload(const SearchReplySpec &s)
{
    TAnsiCharArray rest;
    // Only the low byte of the bar code's length is stored, so a bar code longer than 255
    // characters would declare a wrong length.
    rest.push_back(static_cast<Byte>(s.barCode.size()));
    rest.insert(rest.end(), s.barCode.begin(), s.barCode.end());
    rest.insert(rest.end(), s.mac, s.mac + 6);
    rest.insert(rest.end(), s.ip, s.ip + 4);
    rest.insert(rest.end(), s.mask, s.mask + 4);
    rest.insert(rest.end(), s.gateway, s.gateway + 4);
    // Port 5008 is 0x1390, so the bytes are 0x90 then 0x13.
    rest.push_back(static_cast<Byte>(s.port & 0xFF));
    rest.push_back(static_cast<Byte>(s.port >> 8));
    rest.push_back(s.spare);
    const int length = s.lengthField.value_or(static_cast<int>(rest.size()));
    TAnsiCharArray payload(4 + rest.size());
    payload[0] = s.status;
    payload[1] = s.type;
    payload[2] = static_cast<Byte>(length & 0xFF);
    payload[3] = static_cast<Byte>(length >> 8);
    std::copy(rest.begin(), rest.end(), payload.begin() + 4);
    // Bytes are cut after the length field is written, so the declared length still counts the
    // removed bytes.
    payload.resize(payload.size() - static_cast<std::size_t>(s.cutTail));
    return payload;
}
