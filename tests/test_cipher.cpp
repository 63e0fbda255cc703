// Tests of the text cipher DataProtection.
//
// The block cipher is checked against published known-answer vectors of Rijndael with a
// 256-bit block and a 256-bit key (Nb = 8, Nk = 8):
//  - Brian Gladman's vector set for all Rijndael block/key sizes (as carried by the
//    Bouncy Castle RijndaelTest: key 2b7e1516..., plaintext 3243f6a8...);
//  - the NESSIE "Rijndael-256-256.unverified.test-vectors" set 1 (single key bit) and
//    set 2 (single plaintext bit) vectors, and the set 1 vector 0 "iterated 1000 times".
// The text layer around it (length header, zero fill, ECB, hexadecimal form, key
// derivation, failures) is checked against the format's rules.

#include "AppError.h"
#include "DataProtection.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

// QByteArray::fromHex takes digits of either case and skips other characters, so a slip in a
// literal gives a shorter array and no error. Callers that depend on the size check it themselves.
QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Upper case is the form in which EncryptData returns its cipher text, so a result of
// CipherOfBuffer can be compared with it directly. It also puts the mixed-case literals of
// kVectors on one footing.
QString ToHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Works on code units and not on characters, so the halves of a surrogate pair, or a lone half,
// pass through one by one. The shifts put the low byte first whatever the byte order of the
// machine: U+20AC gives AC 20, and "Z" gives 5A 00.
QByteArray Utf16Le(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// The 32-byte key as it is derived from a pass phrase.
QByteArray KeyOf(const QString &passPhrase)
{
    // The cut to 32 bytes keeps sixteen code units and also keeps the fill count on the next line
    // from going negative. An empty phrase gives 32 zero bytes.
    QByteArray key = Utf16Le(passPhrase).left(32);
    key.append(QByteArray(32 - key.size(), '\0'));
    return key;
}

// Writes the four header bytes with the lowest first: 28 becomes 1C 00 00 00.
QByteArray LengthField(qint32 length)
{
    QByteArray bytes(4, '\0');
    // The shifts work on the unsigned value, so a negative length gives its two's complement
    // bytes: -2 is stored as FE FF FF FF.
    const auto u = static_cast<quint32>(length);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return bytes;
}

// A plain buffer of the given total size: length field, payload, zero fill.
QByteArray PlainBuffer(qint32 length, const QByteArray &payload, int total)
{
    // The length is written as given and not compared with the payload, which lets a test build
    // headers that contradict their contents. The total must be at least 4 plus the payload size,
    // and a multiple of 32 if the buffer goes on to EncryptBlocks.
    QByteArray bytes = LengthField(length) + payload;
    bytes.append(QByteArray(total - bytes.size(), '\0'));
    return bytes;
}

// The cipher text of a crafted plain buffer under a pass phrase.
QString CipherOfBuffer(const QByteArray &plain, const QString &passPhrase)
{
    // Goes round EncryptData, so DecryptData can be given headers that real text would not
    // produce, such as negative or oversized lengths.
    return ToHex(DataProtection::EncryptBlocks(KeyOf(passPhrase), plain));
}

// EncryptData overwrites its first argument, so it gets a copy and the caller's text stays usable
// for the comparison afterwards. The object is new on each call, which makes the result a
// reference value free of earlier state; the CipherState tests rely on that.
QString Encrypt(const QString &text, const QString &passPhrase)
{
    DataProtection cipher;
    QString temp = text;
    return cipher.EncryptData(temp, passPhrase);
}

// Uses an object of its own as well, so a round trip through Encrypt and Decrypt shows that
// nothing but the cipher text and the pass phrase is needed to get the text back.
QString Decrypt(const QString &cipherText, const QString &passPhrase)
{
    DataProtection cipher;
    return cipher.DecryptData(cipherText, passPhrase);
}

const QString kPhrase = QStringLiteral("Xk9#mQ2pL"); // nine characters, like the system's

// One known answer. Each member holds 64 hexadecimal digits, which is one 32-byte key or block.
struct Vector
{
    const char *key;
    const char *plain;
    const char *cipher;
};

// Both known-answer tests run through the whole table, so a row added here is checked in both
// directions. EcbBlocksIndependent uses row 0 by its index, so that row has to stay a valid
// single-block vector.
const Vector kVectors[] = {
    // Gladman / Bouncy Castle RijndaelTest #21: 256-bit block, 256-bit key.
    {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    // NESSIE Rijndael-256-256, set 1 (key bit i set, zero plaintext), vectors 0 to 3.
    {"8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "E62ABCE069837B65309BE4EDA2C0E149FE56C07B7082D3287F592C4A4927A277"},
    {"4000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "1F00B4DD622C0B2951F25970B0ED47A65F513112DACA242B5292CA314917BF94"},
    {"2000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "2AA9F4BE159F9F8777561281C1CC4FCD7435E6E855E222426C309838ABD5FFEE"},
    {"1000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "B4ADF28C3A85C337AA3150E3032B941AA49F12F911221DD91A62919CAD447CFB"},
    // NESSIE Rijndael-256-256, set 2 (zero key, plaintext bit i set), vectors 0 to 3.
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "8000000000000000000000000000000000000000000000000000000000000000",
     "159A08E46E616E6E9978502010DAFF922EB362E77DCAAF02EAEB7354EB8B8DBA"},
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "4000000000000000000000000000000000000000000000000000000000000000",
     "2756DDECD7558B198962F092D7BA3EEF45D9E287380AAB8E852658092AA9DFA1"},
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "2000000000000000000000000000000000000000000000000000000000000000",
     "87B829FB7B0C16C408151D323FCB8B56EBC0573747D46C2B47BFD533ED3273C9"},
    {"0000000000000000000000000000000000000000000000000000000000000000",
     "1000000000000000000000000000000000000000000000000000000000000000",
     "DB462EEC713D4CC89607DCA35C4FE6E8D618C8BDACD3DD1C0A1B14E6CA8C23C6"},
};

} // namespace

// ---------------------------------------------------------------------------------
// The block cipher against published vectors.

TEST(CipherBlock, KnownAnswerEncrypt)
{
    for (const Vector &v : kVectors) {
        // The trace names the failing row by its key. The four rows of set 2 share the zero key,
        // so there the expected value in the message tells them apart.
        SCOPED_TRACE(v.key);
        const QByteArray key = Hex(v.key);
        // Catches a mistyped key in the table before the cipher is blamed for it, since Hex
        // shortens the array without complaint.
        ASSERT_EQ(key.size(), 32);
        // The expected text goes through Hex and ToHex too, because the first row is in lower case
        // and the others are in upper case.
        EXPECT_EQ(ToHex(DataProtection::EncryptBlocks(key, Hex(v.plain))), ToHex(Hex(v.cipher)));
    }
}

TEST(CipherBlock, KnownAnswerDecrypt)
{
    for (const Vector &v : kVectors) {
        SCOPED_TRACE(v.key);
        // Starts from the published cipher text and not from the output of EncryptBlocks, so a
        // fault in encryption cannot hide one in decryption.
        EXPECT_EQ(ToHex(DataProtection::DecryptBlocks(Hex(v.key), Hex(v.cipher))), ToHex(Hex(v.plain)));
    }
}

TEST(CipherBlock, NessieIteratedThousandTimes)
{
    // NESSIE Rijndael-256-256 set 1 vector 0: the cipher text enciphered again, 1000
    // encryptions in all.
    const QByteArray key = Hex("8000000000000000000000000000000000000000000000000000000000000000");
    // Each output becomes the next input, so a single wrong byte in any round spreads into the
    // final value. The chain meets far more byte values than the one-block vectors do.
    QByteArray block(32, '\0');
    for (int i = 0; i < 1000; ++i)
        block = DataProtection::EncryptBlocks(key, block);
    EXPECT_EQ(ToHex(block), QStringLiteral("16990D2F01F21A61678538BD10F1F231A1DCB8D4E73CDDF6A33B5B5FA2368E14"));
    // The way back must use the same count: the zero block returns only if each decryption undoes
    // exactly one encryption.
    for (int i = 0; i < 1000; ++i)
        block = DataProtection::DecryptBlocks(key, block);
    EXPECT_EQ(block, QByteArray(32, '\0'));
}

TEST(CipherBlock, IsNotAes256)
{
    // AES-256 of the FIPS-197 C.3 vector, doubled to 32 bytes, would repeat its two
    // halves; Rijndael-256 mixes the whole block.
    const QByteArray key = Hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    // The two 16-byte halves are equal on purpose, so that a cipher with a 16-byte block would
    // give itself away.
    const QByteArray plain = Hex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    const QByteArray out = DataProtection::EncryptBlocks(key, plain);
    // The first check rules out AES-256 itself under this key. The second rules out any cipher
    // that treats the halves separately and alike, whatever its key schedule.
    EXPECT_NE(out.left(16), Hex("8ea2b7ca516745bfeafc49904b496089"));
    EXPECT_NE(out.left(16), out.mid(16));
}

TEST(CipherBlock, EcbBlocksIndependent)
{
    const QByteArray key = Hex(kVectors[0].key);
    const QByteArray plain = Hex(kVectors[0].plain);
    // Two equal blocks go in with one call. If the second were chained to the first, or took its
    // position into account, its cipher text would differ from the single-block vector.
    const QByteArray two = DataProtection::EncryptBlocks(key, plain + plain);
    EXPECT_EQ(two.left(32), Hex(kVectors[0].cipher));
    EXPECT_EQ(two.mid(32), Hex(kVectors[0].cipher));
}

TEST(CipherBlock, PartialBlockRejected)
{
    // One byte short of a block. EncryptBlocks refuses it and does not pad, so filling up to 32
    // bytes is the work of the text layer.
    EXPECT_THROW(DataProtection::EncryptBlocks(QByteArray(32, '\0'), QByteArray(31, '\0')), AppError);
}

// ---------------------------------------------------------------------------------
// The text layer: sizes and layout.

TEST(CipherText, FourteenCharactersGiveOneBlock)
{
    // The largest text for one block: 14 * 2 + 4 header bytes = 32 bytes, which is 64 digits.
    const QString text = QStringLiteral("ABCDEFGHIJKLMN");
    ASSERT_EQ(text.size(), 14);
    const QString c = Encrypt(text, kPhrase);
    EXPECT_EQ(c.size(), 64);
    EXPECT_EQ(Decrypt(c, kPhrase), text);
}

TEST(CipherText, FifteenCharactersGiveTwoBlocks)
{
    // One character more needs 15 * 2 + 4 = 34 bytes, so a second block is opened and the result
    // has 128 digits.
    const QString text = QStringLiteral("ABCDEFGHIJKLMNO");
    const QString c = Encrypt(text, kPhrase);
    EXPECT_EQ(c.size(), 128);
    EXPECT_EQ(Decrypt(c, kPhrase), text);
}

TEST(CipherText, OneCharacterHasLengthFieldTwo)
{
    // The header counts bytes and not characters. The block must read 02 00 00 00, then 5A 00,
    // then 26 zero bytes.
    const QString c = Encrypt(QStringLiteral("Z"), kPhrase);
    ASSERT_EQ(c.size(), 64);
    // DecryptBlocks is called directly because DecryptData would remove the header and the fill
    // that are to be seen here.
    const QByteArray plain = DataProtection::DecryptBlocks(KeyOf(kPhrase), QByteArray::fromHex(c.toLatin1()));
    EXPECT_EQ(plain, PlainBuffer(2, Utf16Le(QStringLiteral("Z")), 32));
}

TEST(CipherText, LayoutMatchesThePart)
{
    // Header, UTF-16LE text, zero fill; each block enciphered by itself under the key
    // of the pass phrase's first 32 UTF-16LE bytes, zero filled (a nine-character phrase
    // leaves the last 14 key bytes zero); upper-case hexadecimal digits.
    const QString text = QStringLiteral("Data Source=cuenta.mdb;ñ€");
    const QByteArray payload = Utf16Le(text);
    // Rounds up to whole blocks. The text has 25 characters, so 50 bytes and 4 for the header make
    // 54, and (54 + 31) / 32 = 2 blocks, or 64 bytes. The euro sign at its end has a high byte
    // other than zero, which shows the byte order.
    const int total = ((payload.size() + 4 + 31) / 32) * 32;
    const QString expected = CipherOfBuffer(PlainBuffer(qint32(payload.size()), payload, total), kPhrase);
    const QString actual = Encrypt(text, kPhrase);
    EXPECT_EQ(actual, expected);
    // Equality with toUpper alone would let a blank or a separator through, since upper-casing
    // leaves those unchanged. The loop below closes that gap.
    EXPECT_EQ(actual, actual.toUpper());
    for (QChar ch : actual)
        EXPECT_TRUE((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F')) << int(ch.unicode());

    // Checks the helper KeyOf, on which the expected value above rests: nine characters fill bytes
    // 0 to 17.
    QByteArray key = KeyOf(kPhrase);
    EXPECT_EQ(key.mid(18), QByteArray(14, '\0'));
}

TEST(CipherText, EncryptReplacesTheText)
{
    // The cipher text comes back twice, as the return value and in place of the argument. A caller
    // that still needs the plain text must keep a copy.
    DataProtection cipher;
    QString temp = QStringLiteral("hola");
    const QString result = cipher.EncryptData(temp, kPhrase);
    EXPECT_EQ(temp, result);
    EXPECT_EQ(result.size(), 64);
}

TEST(CipherText, Deterministic)
{
    // Equal input gives equal output, so cipher texts can be compared with each other. It is
    // checked between two new objects and then between two calls on one object.
    const QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0");
    EXPECT_EQ(Encrypt(text, kPhrase), Encrypt(text, kPhrase));
    DataProtection cipher;
    // Two variables are needed: after the first call the argument holds cipher text, and passing
    // it again would encipher that.
    QString a = text;
    QString b = text;
    EXPECT_EQ(cipher.EncryptData(a, kPhrase), cipher.EncryptData(b, kPhrase));
}

TEST(CipherText, EqualPlainBlocksGiveEqualCipherBlocks)
{
    // 14 characters fill the first block with the header; the next two blocks hold the
    // same 16 characters each.
    const QString text = QString(14, u'a') + QString(16, u'b') + QString(16, u'b');
    // 46 characters take 92 bytes, and with the header exactly 96: three blocks of 64 digits each,
    // with no fill.
    const QString c = Encrypt(text, kPhrase);
    ASSERT_EQ(c.size(), 192);
    EXPECT_EQ(c.mid(64, 64), c.mid(128, 64));
    EXPECT_NE(c.mid(0, 64), c.mid(64, 64));
    EXPECT_EQ(Decrypt(c, kPhrase), text);
}

TEST(CipherText, EmptyTexts)
{
    // An empty text gives an empty cipher text and not one block with a zero header. On the way
    // back a null string and an empty one are treated alike, without an error.
    DataProtection cipher;
    QString temp;
    EXPECT_TRUE(cipher.EncryptData(temp, kPhrase).isEmpty());
    EXPECT_TRUE(temp.isEmpty());
    EXPECT_TRUE(cipher.DecryptData(QString(), kPhrase).isEmpty());
    EXPECT_TRUE(cipher.DecryptData(QStringLiteral(""), kPhrase).isEmpty());
}

TEST(CipherText, LowerCaseDigitsDecipherTheSame)
{
    const QString text = QStringLiteral("usuario=admin");
    const QString c = Encrypt(text, kPhrase);
    EXPECT_EQ(Decrypt(c.toLower(), kPhrase), text);
    // Mixed case too.
    QString mixed = c;
    // The step of two lowers the first digit of each pair and leaves the second, so both cases can
    // meet within one byte.
    for (qsizetype i = 0; i < mixed.size(); i += 2)
        mixed[i] = mixed[i].toLower();
    EXPECT_EQ(Decrypt(mixed, kPhrase), text);
}

TEST(CipherText, PassPhraseBeyondSixteenCharactersIgnored)
{
    // Sixteen characters are 32 bytes and fill the key completely, so KeyOf's cut and the class
    // must agree that later characters have no effect.
    const QString base = QStringLiteral("0123456789abcdef");
    const QString text = QStringLiteral("secreto");
    const QString c1 = Encrypt(text, base + QStringLiteral("XYZ"));
    const QString c2 = Encrypt(text, base + QStringLiteral("completamente otra cosa"));
    const QString c3 = Encrypt(text, base);
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(c1, c3);
    EXPECT_EQ(Decrypt(c1, base + QStringLiteral("!")), text);
    // The sixteenth character does count.
    EXPECT_NE(Encrypt(text, QStringLiteral("0123456789abcdeX")), c3);
}

TEST(CipherText, AppendedBlocksDoNotMatter)
{
    // Ten characters and the header take 24 bytes, so the text ends inside the first block. The
    // length field decides where it stops, and the blocks behind it may decipher to anything.
    const QString text = QStringLiteral("contraseña");
    const QString c = Encrypt(text, kPhrase);
    EXPECT_EQ(Decrypt(c + c, kPhrase), text);
    EXPECT_EQ(Decrypt(c + QString(64, u'0'), kPhrase), text);
    EXPECT_EQ(Decrypt(c + QString(64, u'f') + QString(64, u'7'), kPhrase), text);
}

// ---------------------------------------------------------------------------------
// DecryptData's outcome table.

TEST(CipherDecrypt, SixtyTwoDigitsGiveEmpty)
{
    // 62 digits are 31 bytes, which is not a whole number of blocks. That gives the empty text and
    // no error.
    EXPECT_TRUE(Decrypt(QString(62, u'A'), kPhrase).isEmpty());
    const QString c = Encrypt(QStringLiteral("hola"), kPhrase);
    EXPECT_TRUE(Decrypt(c.left(62), kPhrase).isEmpty());
    EXPECT_TRUE(Decrypt(QStringLiteral("00"), kPhrase).isEmpty());
    // 66 digits: the complete first block does not help, because the size of the whole input is
    // judged.
    EXPECT_TRUE(Decrypt(c + QStringLiteral("00"), kPhrase).isEmpty());
}

TEST(CipherDecrypt, OddNumberOfDigitsFails)
{
    // One digit more than the 62 of the test before, but the outcome is an error, since the last
    // digit has no partner to form a byte.
    EXPECT_THROW(Decrypt(QString(63, u'A'), kPhrase), AppError);
    EXPECT_THROW(Decrypt(QStringLiteral("0"), kPhrase), AppError);
    const QString c = Encrypt(QStringLiteral("hola"), kPhrase);
    EXPECT_THROW(Decrypt(c + QStringLiteral("0"), kPhrase), AppError);
}

TEST(CipherDecrypt, NonHexPairFails)
{
    const QString c = Encrypt(QStringLiteral("hola"), kPhrase);
    QString bad = c;
    // Position 10 is the first digit of a pair, and position 63 below is the second digit of the
    // last pair, so both places and the end of the text are covered.
    bad[10] = u'G';
    EXPECT_THROW(Decrypt(bad, kPhrase), AppError);
    bad = c;
    bad[63] = u' ';
    EXPECT_THROW(Decrypt(bad, kPhrase), AppError);
    // A prefix or a sign is accepted by many number parsers, and an accented letter could be
    // folded to a plain one. Both characters of a pair must be real hexadecimal digits.
    EXPECT_THROW(Decrypt(QStringLiteral("0x") + c.mid(2), kPhrase), AppError);
    EXPECT_THROW(Decrypt(QStringLiteral("+1") + c.mid(2), kPhrase), AppError);
    EXPECT_THROW(Decrypt(QStringLiteral("ÁB") + c.mid(2), kPhrase), AppError);
    // The whole text is read before the block-count check: a bad pair in a text of 62
    // characters fails instead of giving the empty text.
    EXPECT_THROW(Decrypt(QStringLiteral("ZZ") + QString(60, u'0'), kPhrase), AppError);
}

TEST(CipherDecrypt, ErrorCarriesDescription)
{
    try {
        // 64 characters in all, so the size is right and only the pair "0G" can cause the error.
        Decrypt(QStringLiteral("0G") + QString(62, u'0'), kPhrase);
        // FAIL leaves the test by returning and not by throwing, so the handler below does not
        // swallow it.
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_FALSE(e.Description().isEmpty());
        EXPECT_NE(e.Number(), 0);
        EXPECT_FALSE(e.Source().isEmpty());
    }
}

TEST(CipherDecrypt, NegativeLengthFieldFails)
{
    // A negative length is an error, unlike one that is too large, which gives the empty text in
    // the next test. The buffers are whole blocks, so the sign alone makes them fail.
    EXPECT_THROW(Decrypt(CipherOfBuffer(PlainBuffer(-2, QByteArray(), 32), kPhrase), kPhrase), AppError);
    EXPECT_THROW(Decrypt(CipherOfBuffer(PlainBuffer(-1, QByteArray(), 64), kPhrase), kPhrase), AppError);
    EXPECT_THROW(Decrypt(CipherOfBuffer(PlainBuffer(INT32_MIN, QByteArray(), 32), kPhrase), kPhrase), AppError);
}

TEST(CipherDecrypt, LengthBeyondBytesGivesEmpty)
{
    const QByteArray payload = Utf16Le(QString(14, u'q'));
    // One block: 28 bytes after the header.
    EXPECT_EQ(Decrypt(CipherOfBuffer(PlainBuffer(28, payload, 32), kPhrase), kPhrase), QString(14, u'q'));
    // 29 is odd, and dropping half a code unit would bring it down to the permitted 28. The empty
    // result shows that the raw length is held against the limit first.
    EXPECT_TRUE(Decrypt(CipherOfBuffer(PlainBuffer(29, payload, 32), kPhrase), kPhrase).isEmpty());
    EXPECT_TRUE(Decrypt(CipherOfBuffer(PlainBuffer(30, payload, 32), kPhrase), kPhrase).isEmpty());
    // Adding the 4 header bytes to this value would overflow 32 bits, so the comparison must hold
    // up at the top of the range too.
    EXPECT_TRUE(Decrypt(CipherOfBuffer(PlainBuffer(INT32_MAX, payload, 32), kPhrase), kPhrase).isEmpty());
    // Two blocks: up to 60 bytes.
    EXPECT_EQ(Decrypt(CipherOfBuffer(PlainBuffer(60, payload, 64), kPhrase), kPhrase).size(), 30);
    // The limit moves with the input: 64 - 4 = 60. In the line above, length 60 reaches past the
    // 28 payload bytes into the fill, so 16 of the 30 characters are U+0000.
    EXPECT_TRUE(Decrypt(CipherOfBuffer(PlainBuffer(61, payload, 64), kPhrase), kPhrase).isEmpty());
}

TEST(CipherDecrypt, ZeroLengthFieldGivesEmpty)
{
    // The letter is present in the block but not returned, because the header alone says how much
    // text there is.
    const QString result = Decrypt(CipherOfBuffer(PlainBuffer(0, Utf16Le(QStringLiteral("x")), 32), kPhrase), kPhrase);
    EXPECT_TRUE(result.isEmpty());
}

TEST(CipherDecrypt, OddLengthFieldDropsHalfCodeUnit)
{
    // Five bytes hold two code units and half of the "c", and the half is dropped. With a length
    // of 1 no whole unit is left.
    const QByteArray payload = Utf16Le(QStringLiteral("abc"));
    EXPECT_EQ(Decrypt(CipherOfBuffer(PlainBuffer(5, payload, 32), kPhrase), kPhrase), QStringLiteral("ab"));
    EXPECT_TRUE(Decrypt(CipherOfBuffer(PlainBuffer(1, payload, 32), kPhrase), kPhrase).isEmpty());
}

TEST(CipherDecrypt, FillBytesNotExamined)
{
    // The header takes bytes 0 to 3 and "ok" bytes 4 to 7, so the loop overwrites exactly the
    // fill.
    QByteArray plain = PlainBuffer(4, Utf16Le(QStringLiteral("ok")), 32);
    for (int i = 8; i < 32; ++i)
        plain[i] = static_cast<char>(0xA5);
    EXPECT_EQ(Decrypt(CipherOfBuffer(plain, kPhrase), kPhrase), QStringLiteral("ok"));
}

TEST(CipherDecrypt, ArgumentsUnchanged)
{
    const QString c = Encrypt(QStringLiteral("hola"), kPhrase);
    const QString copy = c;
    const QString phrase = kPhrase;
    DataProtection cipher;
    cipher.DecryptData(c, phrase);
    EXPECT_EQ(c, copy);
    EXPECT_EQ(phrase, kPhrase);
}

TEST(CipherDecrypt, OtherPassPhraseDoesNotGiveTheText)
{
    const QString text = QStringLiteral("Password=clave123;User ID=admin");
    const QString c = Encrypt(text, kPhrase);
    try {
        // The format has no check value, so a wrong phrase is not reported as such. The header
        // deciphers to some other number, and depending on it the result is an error, an empty
        // text or other characters.
        EXPECT_NE(Decrypt(c, QStringLiteral("otraclave")), text);
    } catch (const AppError &) {
        // A negative length field: also an allowed outcome.
    }
}

// ---------------------------------------------------------------------------------
// Round trips and independence of calls.

TEST(CipherRoundTrip, TextsOutsideLatin1)
{
    // The lone surrogates and U+FFFF must survive, so the code units may not pass through a
    // converting or validating codec. The U+0000 inside a text shows that the length field, and
    // not a terminator, ends it.
    const QString texts[] = {
        QStringLiteral("Ñandú €"),
        QStringLiteral("日本語のテキスト、中文文本"),
        QStringLiteral("emoji \U0001F600 y más \U0001F1EA\U0001F1F8"),
        QString(QChar(0xD800)) + QStringLiteral("lone surrogate") + QChar(0xDFFF),
        QString(QChar(0xFFFF)) + QChar(0x0000) + QChar(0x0100) + QChar(0xFEFF),
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source="),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString c = Encrypt(text, kPhrase);
        EXPECT_EQ(c.size() % 64, 0);
        EXPECT_EQ(Decrypt(c, kPhrase), text);
        EXPECT_EQ(Decrypt(Encrypt(text, QStringLiteral("ÄÖÜ€\U0001F600")), QStringLiteral("ÄÖÜ€\U0001F600")), text);
    }
}

TEST(CipherRoundTrip, AllLengthsUpToFourBlocks)
{
    // The last length fills four blocks exactly: 62 * 2 + 4 = 128 bytes.
    for (int n = 1; n <= 62; ++n) {
        QString text;
        // Neighbouring characters differ by 37, so a swapped or shifted code unit is noticed. The
        // codes rise to 0x0B9B, which gives high bytes other than zero and stays below the
        // surrogates.
        for (int i = 0; i < n; ++i)
            text.append(QChar(char16_t(0x20 + (i * 37 + n * 11) % 0x3000)));
        const QString c = Encrypt(text, kPhrase);
        // The same rounding as in LayoutMatchesThePart: 14 characters give 63 / 32 = 1 block and
        // 15 give 65 / 32 = 2.
        const int expectedBlocks = (2 * n + 4 + 31) / 32;
        EXPECT_EQ(c.size(), 64 * expectedBlocks) << n;
        EXPECT_EQ(Decrypt(c, kPhrase), text) << n;
    }
}

TEST(CipherRoundTrip, EmptyPassPhrase)
{
    // An empty phrase is accepted like any other. The nine characters give the length 18 in the
    // expected buffer.
    const QString text = QStringLiteral("sin clave");
    const QString c = Encrypt(text, QString());
    EXPECT_EQ(c, CipherOfBuffer(PlainBuffer(18, Utf16Le(text), 32), QString()));
    EXPECT_EQ(Decrypt(c, QString()), text);
}

TEST(CipherState, EarlierCallsAndKeyPropertyDoNotMatter)
{
    const QString text = QStringLiteral("independiente");
    const QString fresh = Encrypt(text, kPhrase);

    DataProtection cipher;
    // Leaves a foreign key and the tables of another block and key size in the object. EncryptData
    // must set up its own key from the phrase, or the result would differ from that of a new
    // object.
    cipher.Key(QByteArray("basura"));
    cipher.gentables();
    cipher.gkey(4, 4, QByteArray(16, '\x55'));
    QString t1 = text;
    EXPECT_EQ(cipher.EncryptData(t1, kPhrase), fresh);

    QString t2 = QStringLiteral("otro texto");
    cipher.EncryptData(t2, QStringLiteral("otra frase"));
    // Disturbs the state again between calls, this time with another block size, so that
    // DecryptData is shown to do its own set-up as well.
    cipher.gkey(6, 8, QByteArray(32, '\x11'));
    EXPECT_EQ(cipher.DecryptData(fresh, kPhrase), text);
    QString t3 = text;
    EXPECT_EQ(cipher.EncryptData(t3, kPhrase), fresh);
}

TEST(CipherState, GkeyRejectsBadArguments)
{
    DataProtection cipher;
    // The tables are generated before gkey here as in the test above; keep that order when adding
    // cases.
    cipher.gentables();
    // Each of the three calls departs from the valid one at the end: a key one byte short, a first
    // argument of 9, a second of 3. The last call shows that the refusals come from those values
    // and not from the set-up.
    EXPECT_THROW(cipher.gkey(8, 8, QByteArray(31, '\0')), AppError);
    EXPECT_THROW(cipher.gkey(9, 8, QByteArray(32, '\0')), AppError);
    EXPECT_THROW(cipher.gkey(8, 3, QByteArray(32, '\0')), AppError);
    EXPECT_NO_THROW(cipher.gkey(8, 8, QByteArray(32, '\0')));
}
