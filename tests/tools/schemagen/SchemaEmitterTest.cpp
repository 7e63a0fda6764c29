#include "tools/schemagen/SchemaEmitter.h"
#include "tools/schemagen/SchemaParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SchemaEmitterTest : public ::testing::Test {
protected:
    SchemaDefinition m_def = ParseSchema("database PersonalFile file=T.pdb info=_Info_ version=1.0.0.1\n"
                                         "table _Info_ CPFL_InfoSet\n"
                                         "  Description text\n"
                                         "  Value text(40)\n"
                                         "table Signals CPFL_SignalsSet opentype=table custom optional\n"
                                         "  EndSample  long counter\n"
                                         "  StartSample long init=-1\n"
                                         "  Unit       text init=\"UNIT_NONE\" default='UNIT_NONE'\n"
                                         "  Notes      memo required\n"
                                         "  Used       bool\n"
                                         "  Code       byte\n"
                                         "  Weight     single\n"
                                         "  Value      double\n"
                                         "  Date       datetime\n"
                                         "  Small      binary(16)\n"
                                         "  Values     longbinary\n"
                                         "  Sort       short\n",
                                         "dir/personalfile.schema");

    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // Where a part first appears; npos fails the order checks.
    static std::size_t At(const std::string& text, const std::string& part) { return text.find(part); }
};

} // namespace

TEST_F(SchemaEmitterTest, HeaderDeclaresMembersWithTheirInitialValues)
{
    const std::string h = EmitSetsHeader(m_def);
    EXPECT_EQ(SetsFileStem(m_def), "PersonalFileSets");
    EXPECT_TRUE(Has(h, "#include \"db/CMorvexRecordSet.h\""));
    EXPECT_TRUE(Has(h, "from personalfile.schema;"));
    EXPECT_TRUE(Has(h, "class CPFL_SignalsSetBase : public CMorvexRecordSet {"));
    EXPECT_TRUE(Has(h, "explicit CPFL_SignalsSetBase(CDaoDatabase* pDatabase);"));
    EXPECT_TRUE(Has(h, "CString GetDefaultSQL() override;"));
    EXPECT_TRUE(Has(h, "void DoFieldExchange(CDaoFieldExchange* pFX) override;"));
    const char* const members[] = {
        "LONG m_EndSample = 0;",      "LONG m_StartSample = -1;", "CString m_Unit = \"UNIT_NONE\";",
        "CString m_Notes;",           "BOOL m_Used = FALSE;",     "BYTE m_Code = 0;",
        "float m_Weight = 0.0f;",     "double m_Value = 0.0;",    "COleDateTime m_Date;",
        "CByteArray m_Small;",        "CByteArray m_Values;",     "short m_Sort = 0;",
    };
    std::size_t last = 0;
    for (const char* member : members) {
        const std::size_t at = At(h, member);
        ASSERT_NE(at, std::string::npos) << member;
        EXPECT_GT(at, last) << member << " out of column order";
        last = at;
    }
}

TEST_F(SchemaEmitterTest, OnlyTablesNotWrittenByHandGetTheirFinalClass)
{
    const std::string h = EmitSetsHeader(m_def);
    EXPECT_TRUE(Has(h, "class CPFL_InfoSet : public CPFL_InfoSetBase {"));
    EXPECT_TRUE(Has(h, "using CPFL_InfoSetBase::CPFL_InfoSetBase;"));
    EXPECT_FALSE(Has(h, "class CPFL_SignalsSet :"));
    EXPECT_FALSE(Has(h, "class CPFL_SignalsSet {"));
}

TEST_F(SchemaEmitterTest, SourceBindsEachColumnOnlyWhenTheTableHasIt)
{
    const std::string s = EmitSetsSource(m_def);
    EXPECT_TRUE(Has(s, "#include \"db/generated/PersonalFileSets.h\""));
    EXPECT_TRUE(Has(s, "CPFL_SignalsSetBase::CPFL_SignalsSetBase(CDaoDatabase* pDatabase) : "
                       "CMorvexRecordSet(pDatabase)\n"
                       "{\n    m_nFields = OpenTableDef();\n    m_nDefaultType = dbOpenTable;\n}"));
    EXPECT_TRUE(Has(s, "m_nDefaultType = dbOpenDynaset;"));   // the info table
    EXPECT_TRUE(Has(s, "return \"[Signals]\";"));
    EXPECT_TRUE(Has(s, "pFX->SetFieldType(CDaoFieldExchange::outputColumn);\n    if (FieldExists(\"EndSample\"))"));
    const char* const bindings[] = {
        "if (FieldExists(\"EndSample\"))\n"
        "        DFX_Long(pFX, \"[EndSample]\", m_EndSample, AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_Long(pFX, \"[StartSample]\", m_StartSample, AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_Text(pFX, \"[Unit]\", m_Unit, 255, AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_Text(pFX, \"[Notes]\", m_Notes, 255, AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_Bool(pFX, \"[Used]\", m_Used, AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_Byte(pFX, \"[Code]\", m_Code, AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_Single(pFX, \"[Weight]\", m_Weight, AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_Double(pFX, \"[Value]\", m_Value, AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_DateTime(pFX, \"[Date]\", m_Date, AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_Binary(pFX, \"[Small]\", m_Small, static_cast<int>(m_Small.GetSize()), AFX_DAO_ENABLE_FIELD_CACHE);",
        "DFX_LongBinary(pFX, \"[Values]\", m_Values, AFX_DAO_ENABLE_FIELD_CACHE);",
        "if (FieldExists(\"Sort\"))\n        DFX_Short(pFX, \"[Sort]\", m_Sort, AFX_DAO_ENABLE_FIELD_CACHE);",
    };
    std::size_t last = At(s, "CPFL_SignalsSetBase::DoFieldExchange");
    ASSERT_NE(last, std::string::npos);
    for (const char* binding : bindings) {
        const std::size_t at = At(s, binding);
        ASSERT_NE(at, std::string::npos) << binding;
        EXPECT_GT(at, last) << binding << " out of column order";
        last = at;
    }
}

TEST_F(SchemaEmitterTest, CatalogueCarriesJetTypesSizesAndAttributes)
{
    const std::string c = EmitCatalogue({m_def});
    EXPECT_TRUE(Has(c, "#include \"db/SchemaCatalogue.h\""));
    EXPECT_TRUE(Has(c, "{\"Value\", dbText, 40, 0, false, \"\"},"));
    EXPECT_TRUE(Has(c, "{\"EndSample\", dbLong, 4, dbAutoIncrField, false, \"\"},"));
    EXPECT_TRUE(Has(c, "{\"Unit\", dbText, 255, 0, false, \"'UNIT_NONE'\"},"));
    EXPECT_TRUE(Has(c, "{\"Notes\", dbMemo, 0, 0, true, \"\"},"));
    EXPECT_TRUE(Has(c, "{\"Small\", dbBinary, 16, 0, false, \"\"},"));
    EXPECT_TRUE(Has(c, "{\"Values\", dbLongBinary, 0, 0, false, \"\"},"));
    EXPECT_TRUE(Has(c, "{\"Sort\", dbInteger, 2, 0, false, \"\"},"));
    EXPECT_TRUE(Has(c, "{\"_Info_\", \"CPFL_InfoSet\", false, false, kPersonalFile__Info_},"));
    EXPECT_TRUE(Has(c, "{\"Signals\", \"CPFL_SignalsSet\", true, true, kPersonalFile_Signals},"));
    EXPECT_TRUE(Has(c, "constexpr SchemaCatalogue kPersonalFile{MorvexDatabaseKind::PersonalFile, \"T.pdb\", "
                       "\"_Info_\", \"1.0.0.1\", kPersonalFileTables};"));
    EXPECT_TRUE(Has(c, "case MorvexDatabaseKind::PersonalFile: return kPersonalFile;"));
}

TEST_F(SchemaEmitterTest, CatalogueEscapesLiterals)
{
    SchemaDefinition def = m_def;
    def.tables[1].columns[2].defaultValue = "'a\\b\"c'";
    EXPECT_TRUE(Has(EmitCatalogue({def}), "\"'a\\\\b\\\"c'\"}"));
}
