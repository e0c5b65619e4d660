/*
 * Stores every value as text under the window's group. Typed reads fetch that text through Text,
 * parse it and fall back when parsing fails, so a missing key and a damaged value take the same
 * path. Writes produce the form that the matching read accepts.
 */
#include "document/widgets/TQuillonSettings.h"

#include <cctype>

#include "document/engine/SettingsValues.h"

TQuillonSettings::TQuillonSettings(const QString& Window)
    : FStore(
          std::make_unique<QSettings>(QString::fromLatin1(Organisation), QString::fromLatin1(Application))) {
  // The group stays open for the object's whole life, so the other methods use bare keys; the
  // destructor closes it.
  FStore->beginGroup(QString::fromLatin1(Root) + QLatin1Char('/') + Window);
}

TQuillonSettings::~TQuillonSettings() {
  FStore->endGroup();
}

bool TQuillonSettings::Contains(const QString& Key) const {
  return FStore->contains(Key);
}

void TQuillonSettings::Remove(const QString& Key) {
  FStore->remove(Key);
}

QString TQuillonSettings::Text(const QString& Key) const {
  const QVariant value = FStore->value(Key);
  // A list or other structured value is not one of ours: read it as nothing.
  return value.canConvert<QString>() ? value.toString() : QString();
}

bool TQuillonSettings::ReadBool(const QString& Key, bool Default) const {
  return ParseSettingsBool(Text(Key).toStdString()).value_or(Default);
}

void TQuillonSettings::WriteBool(const QString& Key, bool Value) {
  FStore->setValue(Key, QString::fromLatin1(SettingsBoolText(Value)));
}

int TQuillonSettings::ReadInt(const QString& Key, int Default, int Min, int Max) const {
  return ParseSettingsInt(Text(Key).toStdString(), Min, Max).value_or(Default);
}

void TQuillonSettings::WriteInt(const QString& Key, int Value) {
  FStore->setValue(Key, QString::number(Value));
}

QString TQuillonSettings::ReadString(const QString& Key, const QString& Default) const {
  // Asks for the key itself, so a stored empty text is returned as empty and not replaced by
  // Default.
  return FStore->contains(Key) ? Text(Key) : Default;
}

void TQuillonSettings::WriteString(const QString& Key, const QString& Value) {
  FStore->setValue(Key, Value);
}

QByteArray TQuillonSettings::ReadBytes(const QString& Key) const {
  const QByteArray hex = Text(Key).toLatin1();
  // QByteArray::fromHex skips characters that are not hexadecimal, so damaged text would decode to
  // wrong bytes. It is refused here, as is an odd number of digits: "4a6f" gives two bytes, "4a6"
  // none.
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  return hex.size() % 2 == 0 ? QByteArray::fromHex(hex) : QByteArray();
}

void TQuillonSettings::WriteBytes(const QString& Key, const QByteArray& Value) {
  FStore->setValue(Key, QString::fromLatin1(Value.toHex()));
}

QStringList TQuillonSettings::ReadList(const QString& Key, int MaxCount) const {
  QStringList values;
  // Tries each number below MaxCount, so a gap does not end the list: with entries 0 and 2 stored,
  // both are returned.
  for (int i = 0; i < MaxCount; ++i) {
    const QString value = Text(Key + QString::number(i));
    if (!value.isEmpty()) values << value;
  }
  return values;
}

void TQuillonSettings::WriteList(const QString& Key, const QStringList& Values) {
  // Old entries go first, or a shorter list would keep the tail of the longer one: writing 2
  // values over 5 removes 0 to 4, then stores 0 and 1.
  for (int i = 0; FStore->contains(Key + QString::number(i)); ++i) FStore->remove(Key + QString::number(i));
  for (int i = 0; i < Values.size(); ++i) FStore->setValue(Key + QString::number(i), Values[i]);
}

void TQuillonSettings::Sync() {
  FStore->sync();
}
