// engine/crypto: block ciphers for small payloads. Rijndael with 256-bit blocks (our own, not
// offered by OpenSSL), AES-128-CBC with PKCS#7 and random bytes through OpenSSL, and strict
// standard Base64. Every operation on outside input returns a Result.
#pragma once

#include "engine/crypto/aes_cbc.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/rijndael256.h"
