#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

class TStruct;
class TArray;

enum class ValueKind { None, Double, Integer, String, Boolean, Date, Base64, Struct, Array };

// The text of a base64 element, kept as it came (not decoded).
struct Base64Text {
    QString text;
};

// A date and time of the server's clock, without a time zone; read as local time.
struct LocalDateTime {
    QDate date;
    QTime time;
};

// One decoded value of an answer: a scalar, or an owned struct or array.
class XmlRpcValue {
public:
    XmlRpcValue();
    XmlRpcValue(double value);
    XmlRpcValue(qint32 value);
    XmlRpcValue(QString value);
    XmlRpcValue(bool value);
    XmlRpcValue(LocalDateTime value);
    XmlRpcValue(Base64Text value);
    XmlRpcValue(std::unique_ptr<TStruct> value);
    XmlRpcValue(std::unique_ptr<TArray> value);
    XmlRpcValue(XmlRpcValue&&) noexcept;
    XmlRpcValue& operator=(XmlRpcValue&&) noexcept;
    ~XmlRpcValue();

    ValueKind kind() const;
    double toDouble() const { return std::get<double>(m_value); }
    qint32 toInteger() const { return std::get<qint32>(m_value); }
    const QString& toText() const { return std::get<QString>(m_value); }
    bool toBoolean() const { return std::get<bool>(m_value); }
    QDateTime toDate() const;
    const QString& toBase64() const { return std::get<Base64Text>(m_value).text; }
    const TStruct& toStruct() const { return *std::get<std::unique_ptr<TStruct>>(m_value); }
    TStruct& toStruct() { return *std::get<std::unique_ptr<TStruct>>(m_value); }
    const TArray& toArray() const { return *std::get<std::unique_ptr<TArray>>(m_value); }
    TArray& toArray() { return *std::get<std::unique_ptr<TArray>>(m_value); }

    // Moves the items of a struct or array into target, leaving it empty.
    void releaseChildren(std::vector<XmlRpcValue>& target);

private:
    // Alternatives in the order of ValueKind.
    std::variant<std::monostate, double, qint32, QString, bool, LocalDateTime, Base64Text,
                 std::unique_ptr<TStruct>, std::unique_ptr<TArray>>
        m_value;
};
