#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The text cipher: a text becomes a hexadecimal cipher text under a pass
// phrase and back. The block cipher is Rijndael with a 256-bit block and a 256-bit key
// (Nb = 8, Nk = 8, Nr = 14; row shifts 1, 3 and 4), which is not AES. Blocks are
// enciphered each by itself (electronic codebook). The plain buffer is a 4-byte signed
// little-endian byte count L, the text's UTF-16LE code units, and zero fill up to a
// multiple of 32 bytes. The key is the pass phrase's UTF-16LE bytes, the first 32 of
// them, zero filled.
//
// EncryptData and DecryptData rebuild the working tables and the key schedule at every
// call, so nothing left by an earlier call affects a result. One object serves one call
// at a time; separate objects share nothing.
class DataProtection
{
public:
    // Replaces the stored key bytes. Nothing in the system uses it: EncryptData and
    // DecryptData overwrite the stored bytes with the pass phrase's bytes.
    void Key(const QByteArray &bytNewPassword);

    // Builds the working tables: logarithm and antilogarithm tables of GF(2^8) with
    // generator 3, S-box and inverse S-box, round constants, the forward and inverse
    // round tables.
    void gentables();

    // The key schedule. nb: block length in 32-bit columns, nk: key length in 32-bit
    // words (both 4 to 8); Key: at least 4 * nk bytes. Sets the number of rounds
    // (max(nb, nk) + 6), the row-shift offsets and the encryption and decryption round
    // keys. gentables() must have run. Throws AppError for arguments out of range.
    void gkey(int nb, int nk, const QByteArray &Key);

    // Enciphers sTemp under the pass phrase sKey; returns the upper-case hexadecimal
    // cipher text and also sets sTemp to it. An empty sTemp gives the empty text and
    // stays as it was.
    QString EncryptData(QString &sTemp, const QString &sKey);

    // Deciphers a cipher text (hexadecimal digits of either case) under the pass phrase
    // sKey. Returns the text, or the empty text when the byte count is not a multiple
    // of 32 or the length field is 0 or greater than the byte count minus 4. Throws
    // AppError for an odd number of characters, a pair that is not two hexadecimal
    // digits, or a negative length field. An odd length field drops the last byte
    // (half a code unit).
    QString DecryptData(const QString &cipherText, const QString &sKey);

    // Raw Rijndael-256/256 in electronic-codebook mode, for the known-answer tests:
    // key32 is the 32-byte key (shorter keys are zero filled, longer ones cut), plain
    // and cipher a whole number of 32-byte blocks (AppError otherwise).
    static QByteArray EncryptBlocks(const QByteArray &key32, const QByteArray &plain);
    static QByteArray DecryptBlocks(const QByteArray &key32, const QByteArray &cipher);

private:
    static constexpr int MaxNb = 8;
    static constexpr int MaxRounds = 14;
    static constexpr int MaxRoundKeyWords = MaxNb * (MaxRounds + 1);

    QByteArray Key() const;

    // Encipher or decipher one 32-byte block in place with the round keys of the last gkey.
    void EncryptBlock(std::uint8_t *buff) const;
    void DecryptBlock(std::uint8_t *buff) const;

    std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) const;
    std::uint32_t InvMixColumn(std::uint32_t x) const;
    std::uint8_t ByteSub(std::uint8_t x) const;

    static QByteArray Utf16LeBytes(const QString &text);
    static QByteArray KeyFromPassPhrase(const QByteArray &phraseBytes);
    static QByteArray CipherBlocks(const QByteArray &key32, const QByteArray &data, bool encrypt);

    // Working tables.
    std::uint8_t m_ltab[256] = {};
    std::uint8_t m_ptab[256] = {};
    std::uint8_t m_fbsub[256] = {};
    std::uint8_t m_rbsub[256] = {};
    std::uint32_t m_rco[30] = {};
    std::uint32_t m_ftable[256] = {};
    std::uint32_t m_rtable[256] = {};
    // Row-shift index tables: for row r (1 to 3) and column c, the source column.
    int m_fi[3 * MaxNb] = {};
    int m_ri[3 * MaxNb] = {};

    int m_nb = 0;
    int m_nk = 0;
    int m_nr = 0;
    std::uint32_t m_fkey[MaxRoundKeyWords] = {};
    std::uint32_t m_rkey[MaxRoundKeyWords] = {};

    QByteArray m_key;
};
