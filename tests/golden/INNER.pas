unit inner;
interface
const level = 3; word = 'in';
var shared: integer;
implementation
