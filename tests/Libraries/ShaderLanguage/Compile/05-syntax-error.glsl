parsing failed:
Error in line 2 near position 12:
unexpected symbol ';' following symbol '='
