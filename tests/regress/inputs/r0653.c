y /Idif
#if !~ME_^ÿÿÿ!~ME_^ÿÿÿn