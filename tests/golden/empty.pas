program empty;
begin
end.
