/*
 * Encrypts text to hexadecimal and back with the Rijndael cipher in 32-byte blocks under a 32-byte
 * key. EncryptData puts a 4-byte length before the UTF-16 bytes, fills up with zeros and encrypts
 * block by block; DecryptData undoes this and uses the length to cut the filling off.
 * EncryptBlocks and DecryptBlocks run the same cipher on raw bytes, without length or hexadecimal.
 * The tables and round keys live in the object, so gentables must run before gkey, and gkey before
 * EncryptBlock or DecryptBlock.
 */
#include "DataProtection.h"

#include "AppError.h"

#include <algorithm>

namespace {

constexpr int kBlock = 32;
const QString kSource = QStringLiteral("DataProtection.DecryptData");

// Doubles a in GF(2^8): when bit 7 falls out, the result is reduced with 0x1B, so 0x80 gives 0x1B
// and 0x01 gives 0x02.
inline std::uint8_t XTime(std::uint8_t a)
{
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
}

inline std::uint8_t RotL8(std::uint8_t x, int n)
{
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

// n must lie between 1 and 31, since a shift by 32 is undefined; the callers pass 8, 16 and 24.
inline std::uint32_t RotL32(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// Four bytes of a column as one word: the first byte is the lowest 8 bits.
inline std::uint32_t Pack(const std::uint8_t *b)
{
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}

// Inverse of Pack: the lowest 8 bits go to b[0], whatever the byte order of the machine.
inline void Unpack(std::uint32_t a, std::uint8_t *b)
{
    b[0] = static_cast<std::uint8_t>(a);
    b[1] = static_cast<std::uint8_t>(a >> 8);
    b[2] = static_cast<std::uint8_t>(a >> 16);
    b[3] = static_cast<std::uint8_t>(a >> 24);
}

inline std::uint32_t PackBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    return std::uint32_t(b0) | (std::uint32_t(b1) << 8) | (std::uint32_t(b2) << 16) | (std::uint32_t(b3) << 24);
}

// Takes both cases; -1 marks a character that is no hexadecimal digit, which DecryptData turns
// into an error.
inline int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

// Stores the bytes only; the round keys change when gkey runs, as EncryptData and DecryptData have
// it do on each call.
void DataProtection::Key(const QByteArray &bytNewPassword)
{
    m_key = bytNewPassword;
}

QByteArray DataProtection::Key() const
{
    return m_key;
}

// Adds logarithms to base 3 instead of multiplying. Zero has no logarithm and is answered first.
// For 3 by 3 the logarithms 1 + 1 give m_ptab[2], which is 5.
std::uint8_t DataProtection::Multiply(std::uint8_t a, std::uint8_t b) const
{
    if (a == 0 || b == 0)
        return 0;
    return m_ptab[(int(m_ltab[a]) + int(m_ltab[b])) % 255];
}

// For x = 1 the logarithm is 0 and the lookup reads m_ptab[255], which is 1 again; the result is
// 0x1F ^ 0x63 = 0x7C. Zero gives 0x63.
std::uint8_t DataProtection::ByteSub(std::uint8_t x) const
{
    // Multiplicative inverse in GF(2^8) (0 stays 0), then the affine transformation.
    const std::uint8_t y = x ? m_ptab[255 - m_ltab[x]] : 0;
    return static_cast<std::uint8_t>(y ^ RotL8(y, 1) ^ RotL8(y, 2) ^ RotL8(y, 3) ^ RotL8(y, 4) ^ 0x63);
}

// Multiplies one column by the inverse mixing matrix, whose rows are the same four factors shifted
// by one place. It serves gkey alone; DecryptBlock has this step built into m_rtable.
std::uint32_t DataProtection::InvMixColumn(std::uint32_t x) const
{
    std::uint8_t b[4];
    Unpack(x, b);
    std::uint8_t m[4];
    for (int j = 0; j < 4; ++j) {
        m[j] = static_cast<std::uint8_t>(Multiply(0x0E, b[j]) ^ Multiply(0x0B, b[(j + 1) & 3])
                                         ^ Multiply(0x0D, b[(j + 2) & 3]) ^ Multiply(0x09, b[(j + 3) & 3]));
    }
    return Pack(m);
}

// The order matters: ByteSub and Multiply read the logarithm tables, and m_rtable needs m_rbsub
// complete, which it is only after the S-box loop has passed all 256 values.
void DataProtection::gentables()
{
    // Antilogarithm (powers of the generator 3) and logarithm tables.
    m_ltab[0] = 0;
    m_ptab[0] = 1;
    for (int i = 1; i < 256; ++i) {
        m_ptab[i] = static_cast<std::uint8_t>(m_ptab[i - 1] ^ XTime(m_ptab[i - 1]));
        // The powers of 3 come back to 1 at i = 255. That entry stays in m_ptab for ByteSub, but
        // must not become the logarithm of 1, which is 0.
        if (i < 255)
            m_ltab[m_ptab[i]] = static_cast<std::uint8_t>(i);
    }
    m_ltab[1] = 0;

    // S-box and its inverse.
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t y = ByteSub(static_cast<std::uint8_t>(i));
        m_fbsub[i] = y;
        m_rbsub[y] = static_cast<std::uint8_t>(i);
    }

    // Round constants: successive powers of x.
    std::uint8_t r = 1;
    for (int i = 0; i < 30; ++i) {
        m_rco[i] = r;
        r = XTime(r);
    }

    // Round tables: substitution combined with the column mixing, for row 0; rows 1 to 3
    // use the same table rotated by 8, 16 and 24 bits.
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t s = m_fbsub[i];
        m_ftable[i] = PackBytes(XTime(s), s, s, static_cast<std::uint8_t>(s ^ XTime(s)));
        const std::uint8_t t = m_rbsub[i];
        m_rtable[i] = PackBytes(Multiply(0x0E, t), Multiply(0x09, t), Multiply(0x0D, t), Multiply(0x0B, t));
    }
}

// Expands the key into the round keys for both directions. nb and nk count 32-bit words of block
// and key. It reads m_fbsub and m_rco, so gentables has to come first.
void DataProtection::gkey(int nb, int nk, const QByteArray &Key)
{
    if (nb < 4 || nb > MaxNb || nk < 4 || nk > 8 || Key.size() < 4 * nk)
        throw AppError(QStringLiteral("Parámetros de clave no válidos"), 5, QStringLiteral("DataProtection.gkey"));

    m_nb = nb;
    m_nk = nk;
    // With nb = nk = 8 this gives 14 rounds, hence 15 round keys of 8 words, 120 words in all.
    m_nr = std::max(nb, nk) + 6;

    const int c1 = 1;
    const int c2 = nb < 8 ? 2 : 3;
    const int c3 = nb < 8 ? 3 : 4;
    const int shifts[3] = {c1, c2, c3};
    // For each row, the column its byte is taken from. With nb = 8 the second shift is 3:
    // encrypting, column 7 reads column (7 + 3) % 8 = 2; decrypting, column 2 reads (8 + 2 - 3) %
    // 8 = 7, which puts the byte back.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < nb; ++col) {
            m_fi[row * MaxNb + col] = (col + shifts[row]) % nb;
            m_ri[row * MaxNb + col] = (nb + col - shifts[row]) % nb;
        }
    }

    const int words = nb * (m_nr + 1);
    const auto *kb = reinterpret_cast<const std::uint8_t *>(Key.constData());
    for (int i = 0; i < nk; ++i)
        m_fkey[i] = Pack(kb + 4 * i);
    for (int i = nk; i < words; ++i) {
        std::uint32_t temp = m_fkey[i - 1];
        if (i % nk == 0) {
            // RotWord (first byte to the end: a right rotation of the packed word),
            // SubWord, and the round constant on the first byte.
            temp = RotL32(temp, 24);
            std::uint8_t b[4];
            Unpack(temp, b);
            temp = PackBytes(m_fbsub[b[0]], m_fbsub[b[1]], m_fbsub[b[2]], m_fbsub[b[3]]) ^ m_rco[i / nk - 1];
        } else if (nk > 6 && i % nk == 4) {
            std::uint8_t b[4];
            Unpack(temp, b);
            temp = PackBytes(m_fbsub[b[0]], m_fbsub[b[1]], m_fbsub[b[2]], m_fbsub[b[3]]);
        }
        m_fkey[i] = m_fkey[i - nk] ^ temp;
    }

    // Decryption round keys for the equivalent inverse cipher: rounds in reverse order,
    // those of the inner rounds through the inverse column mixing.
    for (int j = 0; j < nb; ++j)
        m_rkey[j] = m_fkey[m_nr * nb + j];
    // DecryptBlock adds the round key after the mixing, not before it. The mixing is linear, so a
    // key that has been mixed too gives the same sum. The first and last keys meet no mixing and
    // are copied as they are.
    for (int round = 1; round < m_nr; ++round) {
        for (int j = 0; j < nb; ++j)
            m_rkey[round * nb + j] = InvMixColumn(m_fkey[(m_nr - round) * nb + j]);
    }
    for (int j = 0; j < nb; ++j)
        m_rkey[m_nr * nb + j] = m_fkey[j];
}

// Encrypts 4 * m_nb bytes in place.
void DataProtection::EncryptBlock(std::uint8_t *buff) const
{
    std::uint32_t a[MaxNb];
    std::uint32_t b[MaxNb];
    const int *fi1 = m_fi;
    const int *fi2 = m_fi + MaxNb;
    const int *fi3 = m_fi + 2 * MaxNb;

    for (int j = 0; j < m_nb; ++j)
        a[j] = Pack(buff + 4 * j) ^ m_fkey[j];
    // k runs on through all the rounds: the first m_nb words are used up above, and the last round
    // ends at word m_nb * (m_nr + 1).
    int k = m_nb;
    std::uint32_t *x = a;
    std::uint32_t *y = b;
    for (int round = 1; round < m_nr; ++round) {
        for (int j = 0; j < m_nb; ++j) {
            y[j] = m_fkey[k++] ^ m_ftable[x[j] & 0xFF] ^ RotL32(m_ftable[(x[fi1[j]] >> 8) & 0xFF], 8)
                   ^ RotL32(m_ftable[(x[fi2[j]] >> 16) & 0xFF], 16) ^ RotL32(m_ftable[x[fi3[j]] >> 24], 24);
        }
        // Each round reads the whole previous state, so it writes to the other array and the two
        // change roles. The last round does not swap, which is why its result is read from y.
        std::swap(x, y);
    }
    // Last round: no column mixing.
    for (int j = 0; j < m_nb; ++j) {
        y[j] = m_fkey[k++]
               ^ PackBytes(m_fbsub[x[j] & 0xFF], m_fbsub[(x[fi1[j]] >> 8) & 0xFF], m_fbsub[(x[fi2[j]] >> 16) & 0xFF],
                           m_fbsub[x[fi3[j]] >> 24]);
    }
    for (int j = 0; j < m_nb; ++j)
        Unpack(y[j], buff + 4 * j);
}

// Same course as EncryptBlock, with the inverse tables, the opposite row shifts and the keys gkey
// stored in reverse order.
void DataProtection::DecryptBlock(std::uint8_t *buff) const
{
    std::uint32_t a[MaxNb];
    std::uint32_t b[MaxNb];
    const int *ri1 = m_ri;
    const int *ri2 = m_ri + MaxNb;
    const int *ri3 = m_ri + 2 * MaxNb;

    for (int j = 0; j < m_nb; ++j)
        a[j] = Pack(buff + 4 * j) ^ m_rkey[j];
    int k = m_nb;
    std::uint32_t *x = a;
    std::uint32_t *y = b;
    for (int round = 1; round < m_nr; ++round) {
        for (int j = 0; j < m_nb; ++j) {
            y[j] = m_rkey[k++] ^ m_rtable[x[j] & 0xFF] ^ RotL32(m_rtable[(x[ri1[j]] >> 8) & 0xFF], 8)
                   ^ RotL32(m_rtable[(x[ri2[j]] >> 16) & 0xFF], 16) ^ RotL32(m_rtable[x[ri3[j]] >> 24], 24);
        }
        std::swap(x, y);
    }
    for (int j = 0; j < m_nb; ++j) {
        y[j] = m_rkey[k++]
               ^ PackBytes(m_rbsub[x[j] & 0xFF], m_rbsub[(x[ri1[j]] >> 8) & 0xFF], m_rbsub[(x[ri2[j]] >> 16) & 0xFF],
                           m_rbsub[x[ri3[j]] >> 24]);
    }
    for (int j = 0; j < m_nb; ++j)
        Unpack(y[j], buff + 4 * j);
}

QByteArray DataProtection::Utf16LeBytes(const QString &text)
{
    QByteArray bytes(text.size() * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        bytes[2 * i] = static_cast<char>(u & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(u >> 8);
    }
    return bytes;
}

// Gives exactly the 32 bytes that gkey(8, 8) reads: longer input is cut, shorter input is filled
// with zero bytes.
QByteArray DataProtection::KeyFromPassPhrase(const QByteArray &phraseBytes)
{
    QByteArray key = phraseBytes.left(kBlock);
    if (key.size() < kBlock)
        key.append(QByteArray(kBlock - key.size(), '\0'));
    return key;
}

// Returns the hexadecimal text and also overwrites sTemp with it. An empty text comes back empty
// and leaves the stored key as it was.
QString DataProtection::EncryptData(QString &sTemp, const QString &sKey)
{
    if (sTemp.isEmpty())
        return QString();

    const QByteArray message = Utf16LeBytes(sTemp);
    const qsizetype length = message.size();

    Key(Utf16LeBytes(sKey));
    const QByteArray key = KeyFromPassPhrase(Key());

    gentables();
    gkey(8, 8, key);

    // Rounds length field plus text up to whole blocks. "Hola" takes 8 + 4 = 12 bytes and grows to
    // 32, so 64 digits; 14 code units fill 28 + 4 = 32 exactly and get no filling.
    qsizetype total = length + 4;
    if (total % kBlock != 0)
        total += kBlock - total % kBlock;

    QByteArray buffer(total, '\0');
    auto *data = reinterpret_cast<std::uint8_t *>(buffer.data());
    Unpack(static_cast<std::uint32_t>(static_cast<std::int32_t>(length)), data);
    std::copy(message.constBegin(), message.constEnd(), buffer.begin() + 4);

    for (qsizetype offset = 0; offset < total; offset += kBlock)
        EncryptBlock(data + offset);

    const QString result = QString::fromLatin1(buffer.toHex().toUpper());
    sTemp = result;
    return result;
}

// Malformed hexadecimal and a negative length throw; a size that is no whole number of blocks, or
// a length beyond the data, gives the empty text.
QString DataProtection::DecryptData(const QString &cipherText, const QString &sKey)
{
    if (cipherText.isEmpty())
        return QString();

    const qsizetype n = cipherText.size();
    if (n % 2 != 0) {
        throw AppError(QStringLiteral("El texto cifrado tiene un número impar de caracteres (%1)").arg(n), 5, kSource);
    }
    QByteArray buffer(n / 2, '\0');
    for (qsizetype k = 0; k < n / 2; ++k) {
        const int high = HexValue(cipherText.at(2 * k));
        const int low = HexValue(cipherText.at(2 * k + 1));
        if (high < 0 || low < 0) {
            // The position reported counts characters from 1: the pair k = 3 starts at character
            // 7.
            throw AppError(QStringLiteral("El texto cifrado tiene un par no hexadecimal (\"%1\") en la posición %2")
                               .arg(cipherText.mid(2 * k, 2))
                               .arg(2 * k + 1),
                           13, kSource);
        }
        buffer[k] = static_cast<char>(high * 16 + low);
    }

    Key(Utf16LeBytes(sKey));
    const QByteArray key = KeyFromPassPhrase(Key());

    const qsizetype total = buffer.size();
    if (total % kBlock != 0)
        return QString();

    gentables();
    gkey(8, 8, key);

    auto *data = reinterpret_cast<std::uint8_t *>(buffer.data());
    for (qsizetype offset = 0; offset < total; offset += kBlock)
        DecryptBlock(data + offset);

    const auto length = static_cast<std::int32_t>(Pack(data));
    // With a key other than the one that encrypted, this number is arbitrary. The limit keeps the
    // loop below inside the buffer; the comparison is signed, so negative values pass it and reach
    // the next check.
    if (length > total - 4)
        return QString();
    if (length < 0) {
        throw AppError(QStringLiteral("El texto cifrado tiene un campo de longitud negativo (%1)").arg(length), 5,
                       kSource);
    }

    // A length field of 0 gives the empty text; an odd one drops its last byte, which
    // would fill only half a code unit.
    const qsizetype units = length / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = static_cast<char16_t>(data[4 + 2 * i] | (data[4 + 2 * i + 1] << 8));
        text[i] = QChar(u);
    }
    return text;
}

// Works with a cipher object of its own, so no stored key is touched. The output is as long as the
// input, and empty input gives empty output.
QByteArray DataProtection::CipherBlocks(const QByteArray &key32, const QByteArray &input, bool encrypt)
{
    if (input.size() % kBlock != 0) {
        throw AppError(QStringLiteral("La longitud no es un múltiplo de 32 bytes"), 5,
                       QStringLiteral("DataProtection.CipherBlocks"));
    }
    DataProtection cipher;
    cipher.gentables();
    cipher.gkey(8, 8, KeyFromPassPhrase(key32));
    QByteArray buffer = input;
    // data() detaches the buffer from the implicitly shared input, so the caller's bytes stay
    // unchanged.
    auto *data = reinterpret_cast<std::uint8_t *>(buffer.data());
    for (qsizetype offset = 0; offset < buffer.size(); offset += kBlock) {
        if (encrypt)
            cipher.EncryptBlock(data + offset);
        else
            cipher.DecryptBlock(data + offset);
    }
    return buffer;
}

QByteArray DataProtection::EncryptBlocks(const QByteArray &key32, const QByteArray &plain)
{
    return CipherBlocks(key32, plain, true);
}

QByteArray DataProtection::DecryptBlocks(const QByteArray &key32, const QByteArray &cipher)
{
    return CipherBlocks(key32, cipher, false);
}
