// Compiled only so that the toolkit headers the tests share are compiled once.
